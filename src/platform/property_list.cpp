/*
 * Converts between property lists and `Value` trees with libplist. Reading parses the bytes into
 * nodes and walks them with `toValue`, which calls `toArray` and `toDictionary` for containers and
 * is called back by them for the items. A failure at any depth discards the whole list rather than
 * giving part of it. Writing builds nodes with `toNode` and has the library print them.
 */
#include "platform/property_list.h"

#include <plist/plist.h>

#include "platform/files.h"

namespace velora::platform {
namespace {

// Property lists count from the start of 2001, in 32 bits.
constexpr Date kReferenceDate = Date::since1970(978307200);
// Far beyond any list of ours; a hostile one must not exhaust the stack.
constexpr int kMaxDepth = 128;

using Node = std::unique_ptr<void, decltype([](void* node) { plist_free(node); })>;
template <typename T>
using Allocated = std::unique_ptr<T, decltype([](void* memory) { std::free(memory); })>;

// Wraps the library's getters, which answer through a pointer. `toDictionary` also uses it to make
// iterators, with `T` a pointer.
template <typename T>
T scalar(void (*getter)(plist_t, T*), plist_t node) {
  T result{};
  getter(node, &result);
  return result;
}

// `keys` has the shape of `node` and gives the dictionaries their keys. The library aborts the process when it is asked
// for a key of a binary list that holds a NUL, so those come from the list written out as XML and read back, which
// cannot hold one. The values still come from the binary list, whose dates keep their fractions there.
std::optional<Value> toValue(plist_t node, plist_t keys, int depth);

std::optional<Value> toArray(plist_t node, plist_t keys, int depth) {
  Array array;
  for (uint32_t index = 0, size = plist_array_get_size(node); index < size; ++index) {
    auto item = toValue(plist_array_get_item(node, index), plist_array_get_item(keys, index), depth);
    if (!item) {
      return std::nullopt;
    }
    array.push_back(std::move(*item));
  }
  return array;
}

std::optional<Value> toDictionary(plist_t node, plist_t keys, int depth) {
  const Allocated<void> iterator(scalar(plist_dict_new_iter, node));
  const Allocated<void> keyIterator(scalar(plist_dict_new_iter, keys));
  Dictionary dictionary;
  // The two iterators must advance in step, one entry of each per turn, as the value comes from
  // `node` and its key from `keys`.
  while (true) {
    plist_t child = nullptr;
    plist_dict_next_item(node, iterator.get(), nullptr, &child);
    char* rawKey = nullptr;
    plist_t keyChild = nullptr;
    plist_dict_next_item(keys, keyIterator.get(), &rawKey, &keyChild);
    const Allocated<char> key(rawKey);
    if (!child || !keyChild) {
      // Both running out together is the normal end. If only one has, the two trees differ and the
      // pairing cannot be relied on.
      return child || keyChild ? std::nullopt : std::optional<Value>(dictionary);
    }
    auto item = toValue(child, keyChild, depth);
    if (!item) {
      return std::nullopt;
    }
    dictionary[QString::fromUtf8(key.get())] = std::move(*item);
  }
}

std::optional<Value> toValue(plist_t node, plist_t keys, int depth) {
  // The root has depth 0 and each container adds 1, so a node at depth 128 is read and one at 129
  // fails the list. The types are compared because `keys` may be a separate tree.
  if (depth > kMaxDepth || plist_get_node_type(node) != plist_get_node_type(keys)) {
    return std::nullopt;
  }
  uint64_t length = 0;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
      return scalar(plist_get_bool_val, node) != 0;
    case PLIST_UINT:
      // Undoes the cast in `toNode`: -1 is stored as 2^64 - 1 and comes back as -1.
      return static_cast<qint64>(scalar(plist_get_uint_val, node));
    case PLIST_REAL:
      return scalar(plist_get_real_val, node);
    case PLIST_STRING:
      return QString::fromUtf8(plist_get_string_ptr(node, &length));
    case PLIST_DATA: {
      // The pointer belongs to the node, so it is not freed; `QByteArray` copies the bytes. The
      // length is passed on because data may contain NULs.
      const char* bytes = plist_get_data_ptr(node, &length);
      return QByteArray(bytes, static_cast<qsizetype>(length));
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      return kReferenceDate + seconds + microseconds / 1e6;
    }
    case PLIST_ARRAY:
      return toArray(node, keys, depth + 1);
    case PLIST_DICT:
      return toDictionary(node, keys, depth + 1);
    default:
      // A node type without a `Value` counterpart fails the list.
      return std::nullopt;
  }
}

// 10.25 s after the reference date gives 10 s and 250000 µs; 1.5 s before it gives -2 s and 0 µs.
// The clamp comes first, since casting a double beyond 32 bits would be undefined.
plist_t toDateNode(Date date) {
  const double seconds = std::clamp<double>(date - kReferenceDate, INT32_MIN, INT32_MAX);
  // The library loses the sign of the fraction before the reference date, so those keep whole seconds only.
  const double fraction = seconds > 0 ? seconds - std::floor(seconds) : 0;
  return plist_new_date(static_cast<int32_t>(std::floor(seconds)), static_cast<int32_t>(fraction * 1e6));
}

plist_t toNode(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Boolean:
      return plist_new_bool(value.toBool());
    case Value::Kind::Integer:
      return plist_new_uint(static_cast<uint64_t>(value.toInt64()));
    case Value::Kind::Real:
      return plist_new_real(value.toDouble());
    case Value::Kind::Data:
      return plist_new_data(value.toData().constData(), value.toData().size());
    case Value::Kind::Date:
      return toDateNode(*value.toDate());
    case Value::Kind::Array: {
      plist_t array = plist_new_array();
      // Appending hands the new node to the array, as setting does for a dictionary, so freeing
      // the root frees the whole tree.
      for (const Value& item : value.toArray()) {
        if (!item.isNull()) {
          plist_array_append_item(array, toNode(item));
        }
      }
      return array;
    }
    case Value::Kind::Dictionary: {
      plist_t dictionary = plist_new_dict();
      for (const auto& [key, item] : value.toDictionary()) {
        if (!item.isNull()) {
          plist_dict_set_item(dictionary, key.toUtf8().constData(), toNode(item));
        }
      }
      return dictionary;
    }
    default:
      return plist_new_string(value.toText().toUtf8().constData());
  }
}

}  // namespace

std::optional<Value> parsePropertyList(const QByteArray& bytes) {
  plist_t root = nullptr;
  plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
  const Node owner(root);
  if (!root) {
    return std::nullopt;
  }
  if (!plist_is_binary(bytes.constData(), static_cast<uint32_t>(bytes.size()))) {
    // A list that is not binary serves as its own `keys`.
    return toValue(root, root, 0);
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  const Allocated<char> xmlOwner(xml);
  plist_t keys = nullptr;
  plist_from_xml(xml, length, &keys);
  const Node keysOwner(keys);
  // `keys` stays null if the XML could not be read back, and the list then counts as unreadable.
  return keys ? toValue(root, keys, 0) : std::nullopt;
}

QByteArray serializePropertyList(const Value& value, PropertyListFormat format) {
  const Node root(toNode(value));
  char* bytes = nullptr;
  uint32_t length = 0;
  (format == PropertyListFormat::Xml ? plist_to_xml : plist_to_bin)(root.get(), &bytes, &length);
  // The buffer is the library's allocation and is freed on return, after the result has copied it.
  const Allocated<char> owner(bytes);
  return {bytes, length};
}

Value readPropertyList(const QString& path) {
  // A missing file is read as empty bytes, which parse to nothing. A caller that must tell missing
  // from damaged has to look for the file itself.
  return parsePropertyList(readFile(path).value_or(QByteArray())).value_or(Value());
}

bool writePropertyList(const QString& path, const Value& value, PropertyListFormat format) {
  return writeFileAtomically(path, serializePropertyList(value, format));
}

}  // namespace velora::platform
