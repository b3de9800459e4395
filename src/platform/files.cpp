#include "platform/files.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/file_name.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::platform {

std::optional<QByteArray> readFile(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFile::NoError) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<QByteArray> readNamedFile(const QString& path, QString* why) {
  const int fd = open(bytesOfFileName(path).constData(), O_RDONLY | O_CLOEXEC);
  QFile file;
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
    if (why != nullptr) {
      *why = qt_error_string(errno);
    }
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFile::NoError) {
    if (why != nullptr) {
      *why = file.errorString();
    }
    return std::nullopt;
  }
  return bytes;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QFileInfo(path).dir().mkpath(u"."_s);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // Qt's commit overlooks a failure of its own last flush, which is where a full disk shows.
  return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

std::optional<QString> setFileAside(const QString& path, const QStringList& companionSuffixes) {
  const auto isTaken = [&](const QString& name) {
    return QFileInfo::exists(name) || std::ranges::any_of(companionSuffixes, [&](const QString& suffix) {
             return QFileInfo::exists(name + suffix);
           });
  };
  QString aside = path + u".damaged"_s;
  for (int number = 2; isTaken(aside); ++number) {
    aside = path + u".damaged-"_s + QString::number(number);
  }
  if (!QDir().rename(path, aside)) {
    return std::nullopt;
  }
  for (const QString& suffix : companionSuffixes) {
    QDir().rename(path + suffix, aside + suffix);
  }
  return aside;
}

namespace {

/// A disk that the kernel made read-only after an error goes on saying that it is writable, to `statvfs` and `access`
/// alike: only an attempt to write tells. Nothing is written: the folder, or a file's folder, is asked for a nameless
/// file that goes with the descriptor. A file itself is never opened, as closing any descriptor of it would drop the
/// locks that this process holds on it, such as the run database's.
bool refusesWrites(const QByteArray& path) {
  struct stat info {};
  if (stat(path.constData(), &info) != 0) {
    return false;
  }
  QByteArray folder = path;
  if (!S_ISDIR(info.st_mode)) {
    const qsizetype slash = path.lastIndexOf('/');
    folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
  }
  const int descriptor = open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor >= 0) {
    close(descriptor);
    return false;
  }
  return errno == EROFS;
}

}  // namespace

ReadOnlyPart readOnlyPart(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  struct statvfs disk {};
  if ((statvfs(file.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0) || refusesWrites(file)) {
    return ReadOnlyPart::Disk;
  }
  if (access(file.constData(), F_OK) == 0 && access(file.constData(), W_OK) != 0) {
    return ReadOnlyPart::File;
  }
  return ReadOnlyPart::None;
}

QString readOnlyReason(ReadOnlyPart part) {
  switch (part) {
    case ReadOnlyPart::Disk:
      return localized(u"the disk that holds it is read-only"_s);
    case ReadOnlyPart::File:
      return localized(u"the file is read-only"_s);
    case ReadOnlyPart::None:
      break;
  }
  // Its folder, which the application makes its own at the start, or a file that has been made writable since.
  return localized(u"it is read-only"_s);
}

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

}  // namespace velora::platform
