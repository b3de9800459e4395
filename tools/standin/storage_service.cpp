/*
 * Serves files from a folder over GET and HEAD, falling back to bundled resources for the settings
 * and the language packs. handle() checks the method, then the signature for names in the pack
 * bucket, and only then calls read(). The bucket's name and keys are loaded once, by the
 * constructor. put() and read() share one check on names, so what one refuses the other does too.
 */
#include "tools/standin/storage_service.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QMimeDatabase>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::standin {
namespace {

bool staysInsideFolder(const QString& name) {
  // "images/tag.png" is checked as "images" and "tag.png"; a single part that is not a plain file
  // name rejects the whole name.
  return std::ranges::all_of(name.split(u'/'), platform::isPlainFileName);
}

}  // namespace

StorageService::StorageService(QString folder) : folder_(std::move(folder)) {
  const platform::Value bucket = platform::readPropertyList(platform::resourcePath(u"LanguagePackBucket.plist"_s));
  // The slash keeps the prefix test exact: a bucket "packs" must not match "packs-old/a.zip".
  packBucket_ = bucket[u"bucket"_s].toText() + u'/';
  accessKey_ = bucket[u"accessKey"_s].toText().toUtf8();
  secretAccessKey_ = bucket[u"secretAccessKey"_s].toText().toUtf8();
}

bool StorageService::put(const QString& name, const QByteArray& bytes) const {
  return staysInsideFolder(name) && platform::writeFileAtomically(folder_ + u'/' + name, bytes);
}

Response StorageService::handle(const Request& request) {
  if (request.method != "GET" && request.method != "HEAD") {
    return Response::text(405, "Method not allowed");
  }
  const QString name = request.path().mid(1);
  // Checked before reading, so an unsigned request gets 403 whether or not the file exists.
  if (name.startsWith(packBucket_) && !isSigned(request)) {
    return Response::text(403, "The signature does not match");
  }
  const std::optional<QByteArray> bytes = read(name);
  if (!bytes) {
    return Response::notFound();
  }
  // The type comes from the extension alone. HEAD gets the body as well: the server needs its size
  // for Content-Length and leaves the bytes out itself.
  return {.contentType = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1(),
          .body = *bytes,
          .headers = {{"ETag", '"' + QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex() + '"'}}};
}

std::optional<QByteArray> StorageService::read(const QString& name) const {
  if (!staysInsideFolder(name)) {
    return std::nullopt;
  }
  // The folder comes first, so a file put there takes the place of the bundled one.
  std::optional<QByteArray> bytes = platform::readFile(folder_ + u'/' + name);
  if (!bytes && name == u"VLSettings.plist") {
    return platform::readFile(platform::resourcePath(u"DefaultSettings.plist"_s));
  }
  if (!bytes && name.startsWith(packBucket_)) {
    return platform::readFile(platform::resourcePath(u"../velora-standin/"_s + name.mid(packBucket_.size())));
  }
  return bytes;
}

// The date is signed but may be any: the driver's clock is not this program's.
bool StorageService::isSigned(const Request& request) const {
  // Drops the target's first path component: "/a/b/c.zip" gives "/b/c.zip". The raw target is used
  // because the client signed the address as it sent it.
  const QByteArray resource = request.target.mid(request.target.indexOf('/', 1));
  // The order of the lines is part of what is signed. A header that was not sent still takes its
  // place as an empty line.
  const QByteArrayList lines{request.method, request.header("Content-MD5"), request.header("Content-Type"),
                             request.header("Date"), resource};
  const QByteArray signature =
      QMessageAuthenticationCode::hash(lines.join('\n'), secretAccessKey_, QCryptographicHash::Sha1);
  return request.header("Authorization") == "AWS " + accessKey_ + ':' + signature.toBase64();
}

}  // namespace velora::standin
