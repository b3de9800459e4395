#include "diagnostics/beta_testing/environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUuid>
#include <QVersionNumber>

#include "diagnostics/beta_testing/network/beta_reachability.h"
#include "diagnostics/signal_safe/loaded_images.h"
#include "diagnostics/signal_safe/processor.h"
#include "platform/calendar.h"
#include "platform/device/device.h"
#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::beta_testing {
namespace {

const platform::DeviceFacts& facts() {
  return platform::Device::current().facts();
}

bool isSystemAtLeast(const QVersionNumber& version) {
  return QVersionNumber::fromString(facts().systemVersion).normalized() >= version.normalized();
}

QString infoPlistText(const QString& key) {
  return platform::readPropertyList(platform::resourcePath(u"Velora-Info.plist"_s))[key].toText();
}

QString applicationName() {
  for (const QString& key : {u"CFBundleDisplayName"_s, u"CFBundleName"_s, u"CFBundleExecutable"_s}) {
    if (QString name = infoPlistText(key); !name.isEmpty()) {
      return name;
    }
  }
  betaLog(
      u"Unable to find the application name. To resolve set CFBundleIdentifier, CFBundleName or CFBundleExecutable"_s);
  return u"Unknown"_s;
}

}  // namespace

void betaLog(const QString& message) {
  platform::logInfo(u"BetaClient: "_s + message);
}

QString cachePath(const QString& name) {
  const QDir folder(platform::Folders::shared().caches(u"BetaClient"_s));
  folder.mkpath(u"."_s);
  return name.isEmpty() ? folder.path() : folder.filePath(name);
}

QString sha1(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

namespace compatibility {

bool allowedToRun_3_0() {
  return isSystemAtLeast({3, 0});
}

bool allowedToRun_3_1_3() {
  return isSystemAtLeast({3, 1, 3});
}

bool allowedToRun_3_2() {
  return isSystemAtLeast({3, 2});
}

bool allowedToRun_4_0() {
  return isSystemAtLeast({4, 0});
}

bool isIdiomIPad() {
  return allowedToRun_3_2() && facts().model == u"iPad";
}

}  // namespace compatibility

namespace device_info {

QString machine() {
  return facts().machine;
}

QString architecture() {
  return QString::fromLatin1(signal_safe::processorName());
}

QString connectivityState() {
  const QStringList states = {u"No Connection"_s, u"Wifi Active"_s, u"Cellular Active"_s};
  return states.at(static_cast<int>(BetaReachability::forInternetConnection().currentReachabilityStatus()));
}

QString deviceType() {
  static const QHash<QString, QString> kTypes = {
      {u"i386"_s, u"iPhone/iPad Simulator"_s}, {u"iPhone1,1"_s, u"iPhone"_s},   {u"iPhone1,2"_s, u"iPhone 3G"_s},
      {u"iPhone2,1"_s, u"iPhone 3GS"_s},       {u"iPhone3,1"_s, u"iPhone 4"_s}, {u"iPod1,1"_s, u"1st Gen iPod Touch"_s},
      {u"iPod2,1"_s, u"2nd Gen iPod Touch"_s}};
  return kTypes.value(machine(), u"CCTypeUnknown"_s);
}

QString orientation(int deviceOrientation) {
  const QStringList names = {
      u"Portriat"_s, u"PortraitUpsideDown"_s, u"LandscapeLeft"_s, u"LandscapeRight"_s, u"FaceUp"_s, u"FaceDown"_s};
  return names.value(deviceOrientation - 1, u"Unknown"_s);
}

QString batteryState(int state) {
  return QStringList{u"Unplugged"_s, u"Charging"_s, u"Full"_s}.value(state - 1, u"Unknown"_s);
}

platform::Dictionary deviceInformation() {
  const QDateTime now = platform::dateTimeFromDate(platform::Date::now());
  return {
      {u"udid"_s, facts().uniqueIdentifier},
      {u"device_model"_s, machine()},
      {u"device_architecture"_s, architecture()},
      {u"device_name"_s, QSysInfo::machineHostName()},
      {u"system_name"_s, facts().systemName},
      {u"os_version"_s, facts().systemVersion},
      // The platform knows of no telephone network.
      {u"carrier"_s, {}},
      {u"firmware"_s, ""},
      {u"locale"_s, platform::currentLocale().name()},
      {u"connection_state"_s, connectivityState()},
      {u"time_zone"_s, now.timeZoneAbbreviation()},
      {u"time_zone_offset"_s, now.offsetFromUtc()},
  };
}

}  // namespace device_info

namespace application_information {

QString getApplicationVersion() {
  const QString shortVersion = infoPlistText(u"CFBundleShortVersionString"_s);
  const QString version = platform::bundleVersion();
  if (shortVersion.isEmpty() || version.isEmpty()) {
    return shortVersion.isEmpty() && version.isEmpty() ? u"unknown_version"_s : shortVersion + version;
  }
  return u"%1 (%2)"_s.arg(shortVersion, version);
}

QString bundleUUID() {
  signal_safe::ImageCursor images;
  const std::optional<signal_safe::LoadedImage> program = images.next();
  if (!program || !program->uuid) {
    return {};
  }
  return QUuid::fromRfc4122(QByteArrayView(*program->uuid)).toString(QUuid::WithoutBraces).toUpper();
}

platform::Dictionary bundleInformation(const QString& teamToken) {
  platform::Dictionary information = {{u"bundle_identifier"_s, infoPlistText(u"CFBundleIdentifier"_s)},
                                      {u"app_name"_s, applicationName()},
                                      {u"app_version"_s, getApplicationVersion()},
                                      {u"team_token"_s, teamToken}};
  // A program linked without a build identifier has none to tell.
  if (const QString uuid = bundleUUID(); !uuid.isEmpty()) {
    information[u"uuid"_s] = uuid;
  }
  return information;
}

}  // namespace application_information

}  // namespace velora::beta_testing
