/*
 * Answers whether and how crashes are reported, from settings that the service sends. Loading
 * fills one value, settings_, from the cached file or from a request, and the accessors look their
 * keys up in it. A reply that acceptedReply refuses sends takeReply back to the cached file, even
 * an expired one. The user's wish to skip the prompt is kept apart, in the user defaults.
 */
#include "diagnostics/crash_reporting/crash_settings.h"

#include "diagnostics/crash_reporting/crash_device.h"
#include "diagnostics/crash_reporting/host_info.h"
#include "platform/property_list.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::crash_reporting {
namespace {

using platform::Date;
using platform::UserDefaults;
using platform::Value;

constexpr platform::DefaultsKey kAlwaysSend{"CrashClientAlwaysSendCrashReports"};
// Stored among the settings themselves, so the cached file carries its own expiry.
const QString kValidUntil = u"validUntil"_s;

// Encodes the slash too: "a/b" becomes "a%2Fb" and stays one segment of the path.
QString pathSegment(const QString& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

/// Null, with the reason logged, unless the reply holds settings for this application.
Value acceptedReply(const net::HTTPRequest& request, const QString& identifier) {
  if (!request.succeeded()) {
    debugLog(u"ERROR: Settings data is nil."_s);
    return {};
  }
  Value reply = platform::parsePropertyList(request.responseData()).value_or(Value());
  if (const QString error = reply[u"error"_s].toText(); !error.isEmpty()) {
    debugLog(u"Received Error: "_s + error);
    return {};
  }
  // A reply that could not be parsed is a null value by now, and is turned down here.
  if (reply[u"identifier"_s] != identifier || !reply[u"settings"_s].isDictionary()) {
    debugLog(u"An error ocurred while loading application settings: they are unreadable, or not ours"_s);
    return {};
  }
  return reply;
}

}  // namespace

void CrashSettings::load(Source source, std::function<void()> done) {
  source_ = std::move(source);
  // Asking the service first leaves settings_ null, which forces the request below. A usable
  // cached copy ends the load at once, with `done` called before this method returns.
  settings_ = source_.asksServiceFirst ? Value() : cachedSettings(false);
  if (isLoaded()) {
    done();
    return;
  }
  // The dash takes the place of the API key in the logged address.
  debugLog(u"Loading settings from "_s + settingsURL(u"-"_s));
  request_ = std::make_unique<net::HTTPRequest>(settingsURL(source_.apiKey));
  request_->setCarriesCredentials();
  // One handler serves both outcomes, since acceptedReply tells them apart. It holds `this`, so
  // the object must stay alive and in place until it has run. `done` is called even when nothing
  // could be loaded, so its code has to ask isLoaded.
  request_->onFinish = request_->onFail = [this, done = std::move(done)](net::HTTPRequest&) {
    takeReply();
    done();
  };
  request_->startAsynchronous();
}

bool CrashSettings::shouldReportCrashes() const {
  return settings_[u"collect_crash_reports"_s].toBool();
}

bool CrashSettings::shouldReportUDID() const {
  return settings_[u"collect_udids"_s].toBool();
}

QString CrashSettings::crashSubmissionURL() const {
  return settings_[u"crash_submission_url"_s].toText();
}

bool CrashSettings::requestUserPermissionBeforeSendingCrashReports() const {
  // The user's standing consent outranks the service's wish for a prompt.
  return settings_[u"enable_interactive_prompt"_s].toBool() && !userDesiresReportsAlwaysBeSent();
}

bool CrashSettings::userDesiresReportsAlwaysBeSent() {
  return UserDefaults::standard().boolean(kAlwaysSend);
}

void CrashSettings::setUserDesiresReportsAlwaysBeSent(bool always) {
  platform::logInfo(platform::stringWithFormat(
      u"[CrashClient] User has requested that reports %@ be sent. Recording."_s, always ? "always" : "not always"));
  UserDefaults::standard().set(kAlwaysSend, always);
  UserDefaults::standard().synchronize();
}

QString CrashSettings::interactivePromptTitle() const {
  return settings_[u"prompt_title"_s].toText();
}

QString CrashSettings::interactivePromptMessage() const {
  return settings_[u"prompt_message"_s].toText();
}

bool CrashSettings::interactivePromptShouldIncludeCancelButton() const {
  return settings_[u"prompt_show_cancel_button"_s].toBool();
}

bool CrashSettings::interactivePromptShouldIncludeAlwaysSendButton() const {
  return settings_[u"prompt_show_always_send_button"_s].toBool();
}

QString CrashSettings::interactivePromptSendButtonTitle() const {
  return settings_[u"prompt_send_button_title"_s].toText();
}

QString CrashSettings::interactivePromptAlwaysSendButtonTitle() const {
  return settings_[u"prompt_always_send_button_title"_s].toText();
}

QString CrashSettings::interactivePromptCancelButtonTitle() const {
  return settings_[u"prompt_cancel_button_title"_s].toText();
}

// The key is a parameter so that load can log the address without it; the device ID still comes
// from the key in source_. The endpoint goes in unencoded, as its own slashes must survive.
QString CrashSettings::settingsURL(const QString& apiKey) const {
  return platform::stringWithFormat(u"%@/api/v1/%@/apps/%@/versions/%@/d/%@/settings.plist?libVersion=%@"_s,
                                    source_.endpoint, pathSegment(apiKey), pathSegment(source_.applicationIdentifier),
                                    pathSegment(source_.version), crash_device::deviceID(source_.apiKey),
                                    kLibraryVersion.toString());
}

void CrashSettings::takeReply() {
  const Value reply = acceptedReply(*request_, source_.applicationIdentifier);
  if (reply.isNull()) {
    // With no usable file either, settings_ becomes null and isLoaded stays false.
    settings_ = cachedSettings(true);
    return;
  }
  platform::Dictionary settings = reply[u"settings"_s].toDictionary();
  const int cacheSec = reply[u"settings"_s][u"cache_duration"_s].toInt();
  // A duration of 3600 puts validUntil 3600 past now. With 0 no date is added, and cachedSettings
  // refuses a file without one.
  if (cacheSec != 0) {
    settings[kValidUntil] = Date::now() + cacheSec;
  }
  settings_ = std::move(settings);
  debugLog(u"Loaded Settings: "_s + QString::fromUtf8(serializePropertyList(settings_)));
  // Settings with the status "new" are used now but not written, whatever their duration, and a
  // file already there is left alone. A negative duration gets a date above but fails this test.
  if (cacheSec >= 1 && reply[u"status"_s] != "new") {
    cacheSettings();
  } else {
    debugLog(u"Desired cache duration is 0 or status is new. Skipping caching."_s);
  }
}

void CrashSettings::cacheSettings() const {
  debugLog(u"Caching settings to file "_s + cachePath());
  const bool isWritten = writePropertyList(cachePath(), settings_, platform::PropertyListFormat::Binary);
  debugLog(isWritten ? u"Cached settings: "_s + cachePath() : u"Failed to cache settings."_s);
}

Value CrashSettings::cachedSettings(bool ignoringExpiry) const {
  debugLog(u"Locating cached settings..."_s);
  if (!QFile::exists(cachePath())) {
    return {};
  }
  debugLog(u"Loading settings from file "_s + cachePath());
  Value cached = platform::readPropertyList(cachePath());
  if (const QString error = cached[u"error"_s].toText(); !error.isEmpty()) {
    debugLog(u"Received Error: "_s + error);
    return {};
  }
  const std::optional<Date> validUntil = cached[kValidUntil].toDate();
  if (!validUntil) {
    debugLog(u"Cached settings are missing a validUntil date."_s);
    return {};
  }
  // takeReply ignores the expiry, once the service has given nothing usable; load does not.
  if (*validUntil < Date::now() && !ignoringExpiry) {
    debugLog(u"Cached settings have expired."_s);
    return {};
  }
  return cached;
}

QString CrashSettings::cachePath() const {
  return source_.cacheDirectory + u"/settings.plist"_s;
}

}  // namespace velora::crash_reporting
