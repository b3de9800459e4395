#pragma once

#include "platform/value.h"

namespace velora::platform {

enum class PropertyListFormat { Xml, Binary };

/// Takes either format; none when the bytes are not a property list.
std::optional<Value> parsePropertyList(const QByteArray& bytes);

/// Nulls are left out, since the formats have none. Equal values give equal bytes.
QByteArray serializePropertyList(const Value& value, PropertyListFormat format = PropertyListFormat::Xml);

/// Null when the file is missing or damaged.
Value readPropertyList(const QString& path);

/// Replaces the file atomically.
bool writePropertyList(const QString& path, const Value& value, PropertyListFormat format = PropertyListFormat::Xml);

}  // namespace velora::platform
