/*
 * Reads a script line by line and splits a line into a command's name and its argument.
 */
#include "tools/drive/script.h"

#include <QRegularExpression>

#include <unistd.h>

#include "platform/startup_error.h"
#include "platform/text.h"

namespace velora::drive {

Command Command::parse(const QString& line) {
  static const QRegularExpression comment(uR"((^\s*#|\s#(\s|$)).*)"_s);
  return split(QString(line).remove(comment));
}

Command Command::split(const QString& text) {
  // "expect  Run #3" gives "expect" and "Run #3"; an empty line matches too, with both parts
  // empty.
  static const QRegularExpression parts(uR"(^(\S*)\s*(.*)$)"_s);
  const QRegularExpressionMatch match = parts.match(text.trimmed());
  return {match.captured(1), match.captured(2)};
}

Script::Script(const QString& path) : file_(path) {
  if (!(path == u"-" ? file_.open(STDIN_FILENO, QIODevice::ReadOnly) : file_.open(QIODevice::ReadOnly))) {
    throw platform::StartupError(u"Cannot read the script %1: %2"_s.arg(path, file_.errorString()));
  }
}

std::optional<QString> Script::nextLine() {
  QByteArray line;
  while (true) {
    char byte = 0;
    // Reads one byte at a time straight from the descriptor, since a buffer would take bytes past
    // the newline that the next process to share it needs.
    const ssize_t count = read(file_.handle(), &byte, 1);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // Only an end with nothing collected is the end of the script; a last line without a newline
    // is still returned.
    if (count <= 0 && line.isEmpty()) {
      return std::nullopt;
    }
    if (count <= 0 || byte == '\n') {
      return QString::fromUtf8(line);
    }
    line.append(byte);
  }
}

}  // namespace velora::drive
