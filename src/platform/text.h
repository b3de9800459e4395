#pragma once

#include <concepts>
#include <initializer_list>
#include <variant>

#include <QString>

namespace velora {

using namespace Qt::StringLiterals;

}  // namespace velora

namespace velora::platform {

/// One argument of `stringWithFormat`.
struct FormatArgument {
  FormatArgument(std::integral auto number) : value(static_cast<qint64>(number)) {}
  FormatArgument(std::floating_point auto number) : value(static_cast<double>(number)) {}
  FormatArgument(const QString& text) : value(text) {}
  FormatArgument(const char* text) : value(QString::fromUtf8(text)) {}

  std::variant<qint64, double, QString> value;
};

QString formatArguments(const QString& format, std::initializer_list<FormatArgument> arguments, bool localized);

/// Fills in the formats of the string table: "%d", "%02d", "%x", "%.1f", "%g", "%@" for a text, "%2$@", "%%".
/// Type-safe, and always with a decimal point.
template <typename... Arguments>
QString stringWithFormat(const QString& format, const Arguments&... arguments) {
  return formatArguments(format, {FormatArgument(arguments)...}, false);
}

/// The same with the decimal separator of the user's locale.
template <typename... Arguments>
QString localizedStringWithFormat(const QString& format, const Arguments&... arguments) {
  return formatArguments(format, {FormatArgument(arguments)...}, true);
}

/// At most `maxLength` UTF-16 units from the start, never cut inside a character.
QString leftWholeCharacters(const QString& text, qsizetype maxLength);

}  // namespace velora::platform
