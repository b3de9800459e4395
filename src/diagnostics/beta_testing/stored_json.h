#pragma once

#include "platform/value.h"

namespace velora::beta_testing {

/// The value as it will come back from JSON: a date is its seconds since 1970, data its description, and whatever JSON
/// cannot hold is replaced. So it can always be written, and be found again once it has been sent.
platform::Value writableValue(const platform::Value& value);

/// Of an array or a dictionary, in ASCII.
QByteArray encodeJson(const platform::Value& value);
/// Null when the text is not JSON.
platform::Value decodeJson(const QByteArray& text);

/// Both take the name of a file in the library's folder.
platform::Value readJsonFile(const QString& name);
void writeJsonFile(const QString& name, const platform::Value& value);

}  // namespace velora::beta_testing
