/*
 * Converts between JSON objects and the platform's values, recursively through arrays and
 * dictionaries. `valueFromJson` visits what an object holds with `ToValue`, and `jsonFromValue`
 * switches on the value's kind; containers call the same function again for their items.
 * Containers made from values are mutable.
 */
#include "diagnostics/beta_testing/json/json_values.h"

namespace velora::beta_testing {
namespace {

using platform::Value;

struct ToValue {
  Value operator()(std::nullptr_t) const { return {}; }
  Value operator()(bool flag) const { return flag; }
  Value operator()(std::int64_t number) const { return number; }
  // Carried as decimal digits, since such a number is too large for a signed integer.
  Value operator()(std::uint64_t number) const { return platform::LongNumber{QString::number(number)}; }
  Value operator()(double number) const { return number; }
  Value operator()(const std::string& text) const { return QString::fromStdString(text); }

  Value operator()(const BetaJsonArray& array) const {
    platform::Array values;
    std::ranges::transform(array.objects(), std::back_inserter(values), valueFromJson);
    return values;
  }

  Value operator()(const BetaJsonDictionary& dictionary) const {
    platform::Dictionary values;
    for (const BetaJsonDictionary::Entry& entry : dictionary.entries()) {
      // Keys that give the same text share one place, and the later entry wins.
      values[valueFromJson(entry.key).toText()] = valueFromJson(entry.object);
    }
    return values;
  }

  Value operator()(const UnsupportedObject& object) const {
    // The pointer form answers null instead of throwing when something other than a `Value` is
    // held.
    const auto* value = std::any_cast<Value>(&object.value);
    return value ? *value : Value();
  }
};

JsonRef dictionaryFrom(const platform::Dictionary& values) {
  BetaJsonDictionary dictionary({}, true);
  for (const auto& [key, value] : values) {
    dictionary.setObject(jsonFromValue(value), jsonFromValue(key));
  }
  return makeJson(std::move(dictionary));
}

}  // namespace

JsonRef jsonFromValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return makeJson(nullptr);
    case Value::Kind::Boolean:
      return makeJson(value.toBool());
    case Value::Kind::Integer:
      return makeJson<std::int64_t>(value.toInt64());
    case Value::Kind::Real:
      return makeJson(value.toDouble());
    case Value::Kind::LongNumber: {
      // Qt answers 0 for text that is not a whole number in range, so 1.5 and -3 become doubles,
      // as does a whole number up to INT64_MAX. 9223372036854775808 stays an integer.
      const std::uint64_t whole = value.toText().toULongLong();
      return whole > INT64_MAX ? makeJson(whole) : makeJson(value.toDouble());
    }
    case Value::Kind::Text:
      return makeJson(value.toText().toStdString());
    case Value::Kind::Array: {
      std::vector<JsonRef> objects;
      std::ranges::transform(value.toArray(), std::back_inserter(objects), jsonFromValue);
      return makeJson(BetaJsonArray(std::move(objects), true));
    }
    case Value::Kind::Dictionary:
      return dictionaryFrom(value.toDictionary());
    default:
      // The whole value is kept, so that `valueFromJson` can give it back.
      return makeJson(UnsupportedObject{value.isData() ? "Data" : "Date", value});
  }
}

Value valueFromJson(const JsonRef& object) {
  return object ? std::visit(ToValue(), object->held) : Value();
}

}  // namespace velora::beta_testing
