#include "platform/resources.h"

#include <QDir>

#include "platform/text.h"

namespace velora::platform {
namespace {

QString findResourceFolder() {
  const QString share = u"share/velora"_s;
  // Programs lie in bin/ and tests one level deeper. Asked of the kernel, since Qt can say only once it is started.
  QDir folder = QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).dir();
  while (!folder.exists(share) && folder.cdUp()) {
  }
  return folder.filePath(share);
}

}  // namespace

QString resourcePath(const QString& name) {
  static const QString kFolder = findResourceFolder();
  return kFolder + u'/' + name;
}

QString bundleVersion() {
  return QStringLiteral(VELORA_VERSION);
}

}  // namespace velora::platform
