#pragma once

#include "platform/value.h"

namespace velora::beta_testing {

/// The value as it will come back from JSON: a date is its seconds since 1970, data its description, and whatever JSON
/// cannot hold is replaced. So it can always be written, and be found again once it has been sent.
platform::Value writableValue(const platform::Value& value);

/// Of an array or a dictionary, in UTF-8 with its non-ASCII characters as they are unless the serialize options say
/// otherwise.
QByteArray encodeJson(const platform::Value& value, unsigned options = 0);
/// Null when the text is not JSON.
platform::Value decodeJson(const QByteArray& text);

// Each takes the name of a file in the library's folder.
platform::Value readJsonFile(const QString& name);
void writeJsonFile(const QString& name, const platform::Value& value);
void writeJsonFile(const QString& name, const QByteArray& text);

}  // namespace velora::beta_testing
