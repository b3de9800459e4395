#include "platform/folders.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/file.h>
#include <unistd.h>

#include "platform/file_name.h"
#include "platform/startup_error.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

QString inside(const QString& folder, const QString& name) {
  return name.isEmpty() ? folder : folder + u'/' + name;
}

/// Where the environment names the folder, Qt takes it from there, and else from under the home folder.
QString underHome(QStandardPaths::StandardLocation home, const char* variable) {
  return inside(exactlyUnderHome(exactlyUnder(qgetenv(variable), QStandardPaths::writableLocation(home))), u"velora"_s);
}

/// Why the system would not make a folder, in words a runner can act on.
QString reasonFor(const std::error_code& error) {
  switch (error.value()) {
    case EACCES:
    case EPERM:
      return u"permission denied"_s;
    case EROFS:
      return u"the disk is read-only"_s;
    case ENOSPC:
    case EDQUOT:
      return u"the disk is full"_s;
    default:
      return QString::fromStdString(error.message());
  }
}

/// Empty when the folder is there, or has been made.
QString makeFolder(const QString& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder.toStdString(), error);
  return error ? reasonFor(error) : QString();
}

bool isAnotherUsers(const QString& folder) {
  const QFileInfo info(folder);
  return info.exists() && info.ownerId() != geteuid();
}

}  // namespace

Folders::Folders(const QString& dataDir)
    : data_(dataDir.isEmpty() ? underHome(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME")
                              : absoluteFileName(dataDir)),
      caches_(dataDir.isEmpty() ? underHome(QStandardPaths::GenericCacheLocation, "XDG_CACHE_HOME")
                                : data(u"Caches"_s)),
      lock_(library(u"instance.lock"_s)) {
  // Every file of Velora's is reached through Qt's own file functions, which would write beside it, in a folder named
  // with U+FFFD in place of each such byte.
  for (const QString& folder : {data_, caches_}) {
    if (hasKeptBytes(folder)) {
      throw StartupError(
          u"Velora cannot keep its files in %1, as its name is not UTF-8; rename it, or choose another --data-dir"_s
              .arg(readableFileName(folder)));
    }
  }
  for (const QString& folder : {documents(), library(), caches()}) {
    if (const QString reason = makeFolder(folder); !reason.isEmpty()) {
      refuse(u"cannot make the folder %1: %2"_s.arg(folder, reason));
    }
    // Routes tell where the runner lives.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  if (!lock_.open(QIODevice::WriteOnly)) {
    refuse(u"cannot write to %1: %2"_s.arg(library(), lock_.errorString()));
  }
  // The kernel lifts this lock when the process dies, however it dies.
  if (flock(lock_.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw AlreadyRunning(u"Velora is already running on %1; close it, or choose another --data-dir"_s.arg(data_), data_,
                         instanceChannel());
  }
}

void Folders::refuse(const QString& why) const {
  // The system keeps another user's folders from us, and the runner need not make out why from a denied write.
  if (isAnotherUsers(data_) || isAnotherUsers(library())) {
    throw StartupError(u"Velora's folder %1 belongs to another user; choose another --data-dir"_s.arg(data_));
  }
  throw StartupError(why);
}

QString Folders::data(const QString& name) const {
  return inside(data_, name);
}

QString Folders::documents(const QString& name) const {
  return inside(data(u"Documents"_s), name);
}

QString Folders::library(const QString& name) const {
  return inside(data(u"Library"_s), name);
}

QString Folders::caches(const QString& name) const {
  return inside(caches_, name);
}

QString Folders::instanceChannel() const {
  return library(u"instance.socket"_s);
}

}  // namespace velora::platform
