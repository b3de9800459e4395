#include "diagnostics/beta_testing/stored_json.h"

#include "diagnostics/beta_testing/environment.h"
#include "diagnostics/beta_testing/json/json_decoder.h"
#include "diagnostics/beta_testing/json/json_serializer.h"
#include "diagnostics/beta_testing/json/json_values.h"
#include "diagnostics/beta_testing/json/utf8.h"
#include "platform/files.h"
#include "platform/text.h"

namespace velora::beta_testing {
namespace {

using platform::Value;

QString writableText(const QString& text) {
  std::u32string codePoints = text.toStdU32String();
  std::ranges::replace_if(codePoints, std::not_fn(isLegalCodePoint), kReplacementCharacter);
  return QString::fromStdU32String(codePoints);
}

}  // namespace

Value writableValue(const Value& value) {
  if (value.isArray()) {
    platform::Array array;
    std::ranges::transform(value.toArray(), std::back_inserter(array), writableValue);
    return array;
  }
  if (value.isDictionary()) {
    platform::Dictionary dictionary;
    for (const auto& [key, entry] : value.toDictionary()) {
      dictionary[writableText(key)] = writableValue(entry);
    }
    return dictionary;
  }
  if (const auto date = value.toDate()) {
    return date->secondsSince1970();
  }
  if (value.isData()) {
    return u"<%1>"_s.arg(QString::fromLatin1(value.toData().toHex()));
  }
  if (value.isText()) {
    return writableText(value.toText());
  }
  return std::isfinite(value.toDouble()) ? value : Value();
}

QByteArray encodeJson(const Value& value, unsigned options) {
  return QByteArray::fromStdString(serializeCollection(jsonFromValue(writableValue(value)), options).value_or(""));
}

Value decodeJson(const QByteArray& text) {
  // One bad character must not cost a whole queue.
  return valueFromJson(BetaJsonDecoder(kParseOptionReplaceIllegalUnicode).objectWithData(text.toStdString()));
}

Value readJsonFile(const QString& name) {
  return decodeJson(platform::readFile(cachePath(name)).value_or(QByteArray()));
}

void writeJsonFile(const QString& name, const Value& value) {
  writeJsonFile(name, encodeJson(value));
}

void writeJsonFile(const QString& name, const QByteArray& text) {
  if (text.isEmpty() || !platform::writeFileAtomically(cachePath(name), text)) {
    betaLog(u"Unable to write "_s + name);
  }
}

}  // namespace velora::beta_testing
