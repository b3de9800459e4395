/*
 * Turns a tree of JSON objects into UTF-8 text. The public functions check the type of the top
 * object and hand it with a fresh encoder to `encode`, where a thrown `BetaJsonError` becomes an
 * empty result. The encoder appends to one string: `add` picks the `write` overload for what an
 * object holds, and containers call `add` again for their items. It also remembers where scalars
 * were written, so that an object that comes again can be copied from the text.
 */
#include "diagnostics/beta_testing/json/json_serializer.h"

#include <charconv>

#include "diagnostics/beta_testing/json/utf8.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::beta_testing {
namespace {

// Seventeen significant digits let any finite double be read back exactly: 0.1 becomes
// 0.10000000000000001.
constexpr int kRealDigits = 17;

/// Thrown only as far as `encode`.
void require(bool condition, const std::string& description) {
  if (!condition) {
    throw BetaJsonError{description};
  }
}

std::string unableToSerialize(const JsonObject& object) {
  return "Unable to serialize object class " + object.className();
}

// Serves one text: `takeText` moves the result out, and the remembered offsets are good only for
// that string.
class Encoder {
public:
  Encoder(unsigned options, UnsupportedClassFormatter formatter)
      : options_(options), formatter_(std::move(formatter)) {}

  std::string takeText() { return std::move(text_); }

  void add(const JsonRef& object) {
    // The address picks the slot, less its low bits, which alignment tends to make alike. Objects
    // that share a slot overwrite each other, as the full pointer is compared below.
    Written& slot =
        written_[reinterpret_cast<std::uintptr_t>(object.get()) / alignof(std::max_align_t) % written_.size()];
    if (slot.object == object) {
      text_.append(text_, slot.offset, slot.length);
      return;
    }
    const std::size_t start = text_.size();
    // The slot is filled under the original object, so a formatter's scalar answer is reused while
    // the slot lasts. A container it answers goes through `add` item by item, and unsupported
    // items in it are formatted too.
    const JsonRef supported = object->as<UnsupportedObject>() ? replacementFor(*object) : object;
    std::visit([this](const auto& held) { write(held); }, supported->held);
    // Not containers, whose indents depend on where they stand.
    if (!supported->as<BetaJsonArray>() && !supported->as<BetaJsonDictionary>()) {
      slot = {object, start, text_.size() - start};
    }
  }

private:
  /// Where an object's text is, to be copied when the same object comes again.
  struct Written {
    // Holding the reference keeps the address from passing to another object while the slot
    // remembers it.
    JsonRef object;
    std::size_t offset;
    std::size_t length;
  };

  JsonRef replacementFor(const JsonObject& object) const {
    JsonRef replacement = formatter_ ? formatter_(*object.as<UnsupportedObject>()) : nullptr;
    require(replacement != nullptr, unableToSerialize(object) + '.');
    require(!replacement->as<UnsupportedObject>(),
            unableToSerialize(*replacement) +
                " that was returned by the unsupported class formatter.  Original object class was " +
                object.className() + '.');
    return replacement;
  }

  // Not reached, as `add` has replaced such objects, but `std::visit` needs an overload for each
  // alternative.
  void write(const UnsupportedObject&) {}
  void write(std::nullptr_t) { text_ += "null"; }
  void write(bool flag) { text_ += flag ? "true" : "false"; }
  void write(std::int64_t number) { text_ += std::to_string(number); }
  void write(std::uint64_t number) { text_ += std::to_string(number); }

  void write(double number) {
    require(std::isfinite(number), "Floating point values must be finite.  JSON does not support NaN or Infinity.");
    std::array<char, 32> digits;
    // A whole double loses its point: 1.0 is written as 1, which the tokenizer reads as an
    // integer.
    text_.append(digits.data(),
                 std::to_chars(digits.begin(), digits.end(), number, std::chars_format::general, kRealDigits).ptr);
  }

  void write(const std::string& string) {
    text_ += '"';
    for (std::string_view rest = string; !rest.empty();) {
      rest.remove_prefix(rest.front() & 0x80 && options_ & kSerializeOptionEscapeNonASCII ? escapeSequence(rest)
                                                                                          : writeByte(rest.front()));
    }
    text_ += '"';
  }

  /// Both answer how many bytes they have taken.
  std::size_t writeByte(char byte) {
    // The two strings run in parallel: a newline is at index 4 here, and its letter n at index 4
    // below.
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t/";
    constexpr std::string_view kLetters = "\"\\bfnrt/";
    const std::size_t index = kEscaped.find(byte);
    if (index != std::string_view::npos && (byte != '/' || options_ & kSerializeOptionEscapeSlash)) {
      text_ += {'\\', kLetters[index]};
    } else if (static_cast<unsigned char>(byte) < 0x20) {
      escapeUnit(byte);
    } else {
      text_ += byte;
    }
    return 1;
  }

  std::size_t escapeSequence(std::string_view bytes) {
    const Utf8Sequence sequence = decodeUtf8CodePoint(bytes);
    require(sequence.form == Utf8Sequence::Form::WellFormed, "Error converting UTF8.");
    for (const char16_t unit : QChar::fromUcs4(sequence.codePoint)) {
      escapeUnit(unit);
    }
    return sequence.length;
  }

  void escapeUnit(char16_t unit) { text_ += "\\u" + QByteArray::number(unit, 16).rightJustified(4, '0').toStdString(); }

  void write(const BetaJsonArray& array) {
    writeContainer('[', array.objects(), ']', [this](const JsonRef& object) { add(object); });
  }

  void write(const BetaJsonDictionary& dictionary) {
    // A copy, so that sorting leaves the dictionary's own entries as they were.
    std::vector<BetaJsonDictionary::Entry> entries = dictionary.entries();
    const auto name = [](const BetaJsonDictionary::Entry& entry) { return entry.key->as<std::string>(); };
    // Checked before the sort, which dereferences each key's string.
    require(std::ranges::all_of(entries, name), "Key must be a string object.");
    if (isPretty()) {
      // Compared by bytes, which for UTF-8 is also the order of code points.
      std::ranges::sort(entries, [&](const auto& a, const auto& b) { return *name(a) < *name(b); });
    }
    writeContainer('{', entries, '}', [this](const BetaJsonDictionary::Entry& entry) {
      add(entry.key);
      text_ += isPretty() ? ": " : ":";
      add(entry.object);
    });
  }

  template <typename Items, typename WriteItem>
  void writeContainer(char opening, const Items& items, char closing, const WriteItem& writeItem) {
    // Raised before the first break so that items stand one level in, and lowered before the last
    // so that the closing mark lines up with the line that opened the container.
    require(++depth_ <= kMaxJsonDepth, "Nested too deep.");
    text_ += opening + lineBreak();
    for (bool isFirst = true; const auto& item : items) {
      text_ += std::exchange(isFirst, false) ? "" : ',' + lineBreak();
      writeItem(item);
    }
    --depth_;
    text_ += lineBreak() + closing;
  }

  bool isPretty() const { return options_ & kSerializeOptionPretty; }
  std::string lineBreak() const { return isPretty() ? '\n' + std::string(2 * depth_, ' ') : ""; }

  unsigned options_;
  UnsupportedClassFormatter formatter_;
  std::string text_;
  int depth_ = 0;
  std::vector<Written> written_ = std::vector<Written>(1024);
};

std::optional<std::string> encode(const JsonRef& object, bool isExpected, const char* expected, Encoder encoder,
                                  BetaJsonError* error) try {
  require(isExpected, unableToSerialize(*object) + ", expected a " + expected + '.');
  encoder.add(object);
  return encoder.takeText();
} catch (const BetaJsonError& failure) {
  if (error) {
    *error = failure;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> serializeCollection(const JsonRef& collection, unsigned options,
                                               const UnsupportedClassFormatter& formatter, BetaJsonError* error) {
  VELORA_ASSERT(collection, u"Invalid parameter not satisfying: collection"_s);
  const bool isCollection = collection->as<BetaJsonArray>() || collection->as<BetaJsonDictionary>();
  return encode(collection, isCollection, "NSArray or NSDictionary", {options, formatter}, error);
}

std::optional<std::string> serializeString(const JsonRef& string, unsigned options, bool includeQuotes,
                                           BetaJsonError* error) {
  VELORA_ASSERT(string, u"Invalid parameter not satisfying: string"_s);
  std::optional<std::string> text = encode(string, string->as<std::string>(), "NSString", {options, {}}, error);
  // A finished text has at least its two quotes, so the length cannot wrap below 0.
  return text && !includeQuotes ? text->substr(1, text->size() - 2) : text;
}

}  // namespace velora::beta_testing
