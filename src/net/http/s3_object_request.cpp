/*
 * Addresses one object by bucket and key, and prepare adds the date and the signature as headers.
 * The same escaped path goes into the address and into the signed text, so the two agree.
 */
#include "net/http/s3_object_request.h"

#include <QMessageAuthenticationCode>

#include "platform/date_format.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::net {
namespace {

QByteArray resourceOf(const QString& bucket, const QString& key) {
  // Slashes stay as they are in the key but not in the bucket: b and x/y z give /b/x/y%20z.
  return '/' + QUrl::toPercentEncoding(bucket) + '/' + QUrl::toPercentEncoding(key, "/");
}

}  // namespace

S3ObjectRequest::S3ObjectRequest(const QString& bucket, const QString& key, S3Keys keys)
    : HTTPRequest(platform::serviceAddress(u"storage"_s) + QString::fromLatin1(resourceOf(bucket, key))),
      resource_(resourceOf(bucket, key)),
      keys_(std::move(keys)) {}

void S3ObjectRequest::prepare() {
  const platform::DateFormat httpDate(u"EEE, dd MMM yyyy HH:mm:ss zzz"_s, platform::TimeZone::Utc, QLocale::c());
  // The signature covers this very text, so the header has to carry the same string and not a
  // second reading of the clock.
  const QByteArray date = httpDate.format(platform::Date::now()).toLatin1();
  // The two empty lines stand for the digest and the type of a body.
  const QByteArray signedText = requestMethod() + "\n\n\n" + date + '\n' + resource_;
  const QByteArray signature =
      QMessageAuthenticationCode::hash(signedText, keys_.secretAccessKey.toUtf8(), QCryptographicHash::Sha1);
  addRequestHeader("Date", date);
  addRequestHeader("Authorization", "AWS " + keys_.accessKey.toUtf8() + ':' + signature.toBase64());
}

}  // namespace velora::net
