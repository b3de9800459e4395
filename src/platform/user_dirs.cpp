#include "platform/user_dirs.h"

#include <QDir>

#include "platform/file_name.h"
#include "platform/files.h"

namespace velora::platform {
namespace {

/// The environment's folder by its bytes, as the desktop's rules for these folders allow it: absolute, or none.
QByteArray absoluteFolder(const char* variable) {
  const QByteArray folder = qgetenv(variable);
  return folder.startsWith('/') ? folder : QByteArray();
}

QByteArray homeFolder() {
  const QByteArray home = absoluteFolder("HOME");
  return home.isEmpty() ? bytesOfFileName(QDir::homePath()) : home;
}

/// The text between double quotes, with the backslashes that the shell takes away there taken away; none for a value
/// that is not so quoted.
std::optional<QByteArray> unquoted(QByteArrayView value) {
  if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) {
    return std::nullopt;
  }
  value = value.sliced(1, value.size() - 2);
  QByteArray text;
  for (qsizetype at = 0; at < value.size(); ++at) {
    const bool isEscape =
        value[at] == '\\' && at + 1 < value.size() && QByteArrayView("$`\"\\").contains(value[at + 1]);
    text += value[isEscape ? ++at : at];
  }
  return text;
}

/// "$HOME/yyy" or "/yyy": the format allows no other.
std::optional<QByteArray> folderOf(QByteArrayView value) {
  const std::optional<QByteArray> text = unquoted(value);
  const QByteArray homeMark("$HOME");
  if (!text) {
    return std::nullopt;
  }
  if (*text == homeMark || text->startsWith(homeMark + '/')) {
    return homeFolder() + text->sliced(homeMark.size());
  }
  if (!text->startsWith('/')) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<QString> userDirectory(QByteArrayView kind) {
  QByteArray configHome = absoluteFolder("XDG_CONFIG_HOME");
  if (configHome.isEmpty()) {
    configHome = homeFolder() + "/.config";
  }
  const std::optional<QByteArray> lines = readNamedFile(fileNameFromBytes(configHome + "/user-dirs.dirs"));
  if (!lines) {
    return std::nullopt;
  }
  const QByteArray key = "XDG_" + kind.toByteArray() + "_DIR=";
  std::optional<QByteArray> folder;
  // As the shell would, the last line for the kind holds, and a line set in by hand with spaces or tabs counts too.
  for (const QByteArray& written : lines->split('\n')) {
    const QByteArray line = written.trimmed();
    if (!line.startsWith(key)) {
      continue;
    }
    if (std::optional<QByteArray> named = folderOf(QByteArrayView(line).sliced(key.size()).trimmed())) {
      folder = std::move(named);
    }
  }
  if (!folder) {
    return std::nullopt;
  }
  while (folder->size() > 1 && folder->endsWith('/')) {
    folder->chop(1);
  }
  return fileNameFromBytes(*folder);
}

}  // namespace velora::platform
