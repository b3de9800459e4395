/*
 * Serves settings from a property list that is downloaded now and then, with a bundled list to
 * fall back on. globalSettings() may start a download through update(), but returns at once with
 * the values at hand. When the downloader announces a stored file, loadSettings() reads the list
 * again from the path that belongs to remoteURL(). The getters look into the loaded list at each
 * call, so they follow a reload.
 */
#include "services/remote/remote_settings.h"

#include "net/json/json.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/remote/remote_data_downloader.h"

namespace velora::remote {
namespace {

using platform::Date;
using platform::Value;

constexpr double kUpdateIntervalSec = 3600;

}  // namespace

VLSettings::VLSettings() {
  loadSettings();
  // The observation does not look at the address, so any file that the downloader stores causes a
  // reload.
  observations_.add(kDidDownloadFile, [this] { loadSettings(); });
}

VLSettings& VLSettings::globalSettings() {
  shared().update();
  return shared();
}

QString VLSettings::remoteURL() {
  return platform::serviceAddress(u"storage"_s) + u"/VLSettings.plist"_s;
}

Value VLSettings::facebook() const {
  return objectForKey(u"facebook"_s);
}

QString VLSettings::facebookActionLinks() const {
  return QString::fromUtf8(net::jsonRepresentation(facebook()[u"actionLinks"_s]));
}

Value VLSettings::velora() const {
  return objectForKey(u"velora"_s);
}

Value VLSettings::localizedVeloraLoginPaths() const {
  return velora()[u"localizedLoginPath"_s];
}

Value VLSettings::localizedVeloraWebRoots() const {
  return velora()[u"localizedRootPath"_s];
}

QString VLSettings::socialSiteURL() const {
  // The key is the site's usual address, and the value is where it is now.
  return objectForKey(u"https://social.velora.invalid"_s).toText();
}

QString VLSettings::urlForKey(const QString& key, const QString& extension) const {
  QString url = objectForKey(u"developmentEndpoint"_s).toText() + objectForKey(key).toText();
  if (!extension.isEmpty()) {
    url += u'.' + extension;
  }
  platform::logInfo(u"generated url '%1'"_s.arg(url));
  return url;
}

void VLSettings::update() {
  if (lastUpdated_ && Date::now() - *lastUpdated_ < kUpdateIntervalSec) {
    return;
  }
  // Noted before the outcome is known, so a failed try also waits out the hour instead of being
  // repeated at each access.
  lastUpdated_ = Date::now();
  RemoteDataDownloader::sharedDownloader().downloadFile(remoteURL());
}

void VLSettings::loadSettings() {
  settings_ = platform::readPropertyList(RemoteDataDownloader::pathForURLString(remoteURL()));
  // Covers a list never downloaded as well as a stored file that holds something else.
  if (!settings_.isDictionary()) {
    settings_ = platform::readPropertyList(platform::resourcePath(u"DefaultSettings.plist"_s));
  }
}

}  // namespace velora::remote
