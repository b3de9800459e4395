/*
 * Sets an extended attribute on the path; flags of 0 let the call create it or replace an old
 * value.
 */
#include "platform/backup.h"

#include <string_view>

#include <QFile>

#include <sys/xattr.h>

namespace velora::platform {

bool addSkipBackupAttribute(const QString& path) {
  constexpr std::string_view kValue = "false";
  return setxattr(QFile::encodeName(path).constData(), "user.xdg.robots.backup", kValue.data(), kValue.size(), 0) == 0;
}

}  // namespace velora::platform
