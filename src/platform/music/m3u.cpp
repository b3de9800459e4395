#include "platform/music/m3u.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include <sys/stat.h>

#include "platform/file_name.h"
#include "platform/files.h"

namespace velora::platform {
namespace {

bool exists(const QString& path) {
  struct stat status {};
  return stat(bytesOfFileName(path).constData(), &status) == 0;
}

/// A file URL spells each byte of the name, which need not be UTF-8, and Qt would read those that are not as U+FFFD.
QString localFileOf(const QString& entry) {
  const QUrl url(entry);
  if (!url.isLocalFile() || (!url.host().isEmpty() && url.host() != u"localhost")) {
    return url.toLocalFile();
  }
  return fileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

/// None for a comment, a stream or a blank line.
std::optional<QString> pathOf(QString entry, const QDir& folder) {
  entry = entry.trimmed();
  if (entry.startsWith(u"file://")) {
    entry = localFileOf(entry);
  }
  if (entry.isEmpty() || entry.startsWith(u'#') || entry.contains(u"://")) {
    return std::nullopt;
  }
  return QDir::cleanPath(folder.absoluteFilePath(entry.replace(u'\\', u'/')));
}

/// A playlist that is not UTF-8 may name files by the bytes of their names, whatever those are, or be Latin-1, as
/// older players write it, for files whose names are UTF-8. Each line is read as the name of a file that is there.
std::optional<QString> pathOfBytes(const QByteArray& line, const QDir& folder) {
  const std::optional<QString> asBytes = pathOf(fileNameFromBytes(line), folder);
  if (asBytes && exists(*asBytes)) {
    return asBytes;
  }
  return pathOf(QString::fromLatin1(line), folder);
}

}  // namespace

QStringList readM3u(const QString& path) {
  const std::optional<QByteArray> bytes = readNamedFile(path);
  if (!bytes) {
    return {};
  }
  const QDir folder = QFileInfo(path).absoluteDir();
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(*bytes);
  QStringList paths;
  if (!utf8.hasError()) {
    for (const QString& line : text.split(u'\n')) {
      if (const auto entry = pathOf(line, folder)) {
        paths.append(*entry);
      }
    }
    return paths;
  }
  for (const QByteArray& line : bytes->split('\n')) {
    if (const auto entry = pathOfBytes(line, folder)) {
      paths.append(*entry);
    }
  }
  return paths;
}

}  // namespace velora::platform
