#include "platform/music/m3u.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include "platform/files.h"

namespace velora::platform {
namespace {

/// Older players write Latin-1.
QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace

QStringList readM3u(const QString& path) {
  const std::optional<QByteArray> bytes = readFile(path);
  if (!bytes) {
    return {};
  }
  const QDir folder = QFileInfo(path).absoluteDir();
  QStringList paths;
  for (const QString& line : decode(*bytes).split(u'\n')) {
    QString entry = line.trimmed();
    if (entry.startsWith(u"file://")) {
      entry = QUrl(entry).toLocalFile();
    }
    if (!entry.isEmpty() && !entry.startsWith(u'#') && !entry.contains(u"://")) {
      paths.append(QDir::cleanPath(folder.absoluteFilePath(entry.replace(u'\\', u'/'))));
    }
  }
  return paths;
}

}  // namespace velora::platform
