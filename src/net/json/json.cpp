/*
 * One-off conversions between JSON text and values, each with a parser or codec of its own at
 * default settings, so that calls share no state. Reading drops the reasons for a failure, while
 * writing logs them.
 */
#include "net/json/json.h"

#include "net/json/json_codec.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::net {
namespace {

QByteArray writeOrLog(const platform::Value& value, bool allowScalar, const QString& failureFormat) {
  JsonCodec codec;
  if (auto text = codec.stringWithObject(value, allowScalar)) {
    return *text;
  }
  // The trace starts at the innermost error, so the log line does too.
  QStringList trace;
  for (const JsonError& error : codec.errorTrace()) {
    trace << error.description;
  }
  platform::logInfo(platform::stringWithFormat(failureFormat, trace.join(u"; "_s)));
  return {};
}

}  // namespace

platform::Value jsonValue(const QByteArray& text) {
  return JsonParser().objectWithString(text).value_or(platform::Value());
}

std::optional<platform::Value> jsonFragmentValue(const QByteArray& text) {
  // Unlike jsonValue, this tells the text null, which gives a null value, from a failure.
  return JsonParser().fragmentWithString(text);
}

QByteArray jsonRepresentation(const platform::Value& value) {
  return writeOrLog(value, false, u"-JSONRepresentation failed. Error trace is: %@"_s);
}

QByteArray jsonFragment(const platform::Value& value) {
  return writeOrLog(value, true, u"-JSONFragment failed. Error trace is: %@"_s);
}

}  // namespace velora::net
