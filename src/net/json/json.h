#pragma once

#include "platform/value.h"

namespace velora::net {

/// The dictionary or array in a UTF-8 text; null for anything else.
platform::Value jsonValue(const QByteArray& text);

/// A value of any kind; none when the text is not JSON.
std::optional<platform::Value> jsonFragmentValue(const QByteArray& text);

/// The compact text of a dictionary or an array; empty, and logged, when it cannot be written.
QByteArray jsonRepresentation(const platform::Value& value);

/// The same for a value of any kind.
QByteArray jsonFragment(const platform::Value& value);

}  // namespace velora::net
