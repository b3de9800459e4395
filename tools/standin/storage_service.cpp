#include "tools/standin/storage_service.h"

#include <QCryptographicHash>
#include <QMimeDatabase>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::standin {
namespace {

bool staysInsideFolder(const QString& name) {
  return std::ranges::all_of(name.split(u'/'), platform::isPlainFileName);
}

}  // namespace

bool StorageService::put(const QString& name, const QByteArray& bytes) const {
  return staysInsideFolder(name) && platform::writeFileAtomically(folder_ + u'/' + name, bytes);
}

Response StorageService::handle(const Request& request) {
  if (request.method != "GET" && request.method != "HEAD")
    return Response::text(405, "Method not allowed");
  const QString name = request.path().mid(1);
  const std::optional<QByteArray> bytes = read(name);
  if (!bytes)
    return Response::notFound();
  return {.contentType = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1(),
          .body = *bytes,
          .headers = {{"ETag", '"' + QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex() + '"'}}};
}

std::optional<QByteArray> StorageService::read(const QString& name) const {
  if (!staysInsideFolder(name))
    return std::nullopt;
  std::optional<QByteArray> bytes = platform::readFile(folder_ + u'/' + name);
  if (!bytes && name == u"VLSettings.plist")
    return platform::readFile(platform::resourcePath(u"DefaultSettings.plist"_s));
  return bytes;
}

}  // namespace velora::standin
