/*
 * Turns a pack's file name into a signed request for its place under `localization/`, and derives
 * the plain address and the check for an unset service from that same request. The settings are
 * read again for each request, so a changed user default counts from the next one.
 */
#include "voice/pack_bucket.h"

#include "net/http/s3_object_request.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::voice {
namespace {

// An empty user default counts as unset, so it can't blank out the bundled entry.
QString bucketSetting(const QString& name) {
  const QString stored = platform::UserDefaults::standard().text(u"languagePacks."_s + name);
  if (!stored.isEmpty()) {
    return stored;
  }
  return platform::readPropertyList(platform::resourcePath(u"LanguagePackBucket.plist"_s))[name].toText();
}

}  // namespace

std::unique_ptr<net::HTTPRequest> makePackRequest(const QString& fileName) {
  return std::make_unique<net::S3ObjectRequest>(
      bucketSetting(u"bucket"_s), u"localization/"_s + fileName,
      net::S3Keys{bucketSetting(u"accessKey"_s), bucketSetting(u"secretAccessKey"_s)});
}

QString packAddress(const QString& fileName) {
  return makePackRequest(fileName)->url();
}

// Asks with an empty file name, since the answer concerns the service and no particular pack.
bool hasNoPackService() {
  return platform::isUnsetServiceAddress(packAddress({}));
}

}  // namespace velora::voice
