#pragma once

#include <optional>

#include <QFile>

namespace velora::drive {

struct Command {
  /// "#" starts a comment at the beginning of a line or between spaces, so "expect Run #3" keeps its text. The name is
  /// empty for a line without a command.
  static Command parse(const QString& line);
  /// The first word and the rest.
  static Command split(const QString& text);

  QString name;
  QString argument;
};

/// The lines of a script. It never reads ahead, so processes that inherit it take up where the last one left off, and
/// a script on standard input can be written while it runs.
class Script {
public:
  /// "-" is standard input. Throws `StartupError`.
  explicit Script(const QString& path);

  /// None at the end.
  std::optional<QString> nextLine();

private:
  QFile file_;
};

}  // namespace velora::drive
