#include "diagnostics/crash_reporting/crash_client.h"

#include <QDir>

#include "diagnostics/crash_reporting/capture/crash_signal_handler.h"
#include "diagnostics/crash_reporting/capture/prepared_file.h"
#include "diagnostics/crash_reporting/crash_device.h"
#include "diagnostics/crash_reporting/crash_test.h"
#include "platform/device/life_cycle.h"
#include "platform/folders.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"

namespace velora::crash_reporting {
namespace {

using platform::Dictionary;
using platform::stringWithFormat;

constexpr char kEndpointKey[] = "CrashClientAPIEndpoint";

QString orElse(const QString& text, const QString& fallback) {
  return text.isEmpty() ? fallback : text;
}

ui::Alert approvalPrompt(const CrashSettings& settings) {
  ui::Alert alert{orElse(settings.interactivePromptTitle(), u"Send Crash Report?"_s),
                  settings.interactivePromptMessage()};
  if (settings.interactivePromptShouldIncludeCancelButton()) {
    alert.cancelTitle = orElse(settings.interactivePromptCancelButtonTitle(), u"Don't Send"_s);
  }
  alert.otherTitles << orElse(settings.interactivePromptSendButtonTitle(), u"Send"_s);
  if (settings.interactivePromptShouldIncludeAlwaysSendButton()) {
    alert.otherTitles << orElse(settings.interactivePromptAlwaysSendButtonTitle(), u"Always Send"_s);
  }
  return alert;
}

}  // namespace

CrashClient::CrashClient()
    : dataDirectory_(platform::Folders::shared().library(u"CrashClient/"_s +
                                                         SHA1StringFromString(bundleIdentifier(), APIEndpoint()))),
      capture_(bundleIdentifier(), platform::bundleVersion()) {
  QDir().mkpath(dataDirectory_);
  platform::UserDefaults::standard().registerDefaults({{kDeveloperToken, "7c41f09be25a4d6381b7e0c95f3a28d164be90a3"}});
}

CrashClient& CrashClient::startWithAPIKey(const QString& apiKey, CrashClientDelegate* delegate, double delaySec) {
  CrashClient& client = sharedInstance();
  client.apiKey_ = apiKey;
  if (delegate) {
    client.setDelegate(delegate);
  }
  client.startCrashDetector();
  debugLog(stringWithFormat(u"Starting report processing in %f seconds..."_s, delaySec));
  client.passes_.after(delaySec, [&client] { client.processCrashes(); });
  return client;
}

QString CrashClient::APIEndpoint() {
  return orElse(hostInfoPlistValueForKey(QString::fromLatin1(kEndpointKey)),
                qEnvironmentVariable(kEndpointKey, platform::serviceAddress(u"crash"_s)));
}

void CrashClient::setUserIdentifier(platform::Value user) {
  user_ = std::move(user);
  prepareCrashAttributes();
}

void CrashClient::addCustomAttributes(const Dictionary& attributes) {
  for (const auto& [key, value] : attributes) {
    customAttributes_[key] = value;
  }
  std::erase_if(customAttributes_, [](const auto& entry) { return entry.second.isNull(); });
  prepareCrashAttributes();
}

Dictionary CrashClient::defaultAttributesForRequestType(const QString& type) const {
  const Dictionary attributes = {
      {u"device_attributes"_s, crash_device::attributesIncludingUDID(settings_.shouldReportUDID(), apiKey_)},
      {u"app_attributes"_s, appAttributes()},
      {u"custom_attributes"_s, customAttributes_}};
  return {{u"libCrashClientVersion"_s, kLibraryVersion.toString()}, {type, attributes}};
}

Dictionary CrashClient::appAttributes() const {
  Dictionary attributes = {{u"state"_s, crash_device::applicationState()},
                           {u"backgroundTime"_s, crash_device::backgroundTimeRemaining()}};
  if (!user_.isNull()) {
    attributes[u"user"_s] = user_;
  }
  return attributes;
}

void CrashClient::reportException(const std::exception_ptr& exception) {
  // There is room for one live report, and the last run's crash may still be in it.
  cacheLiveReport();
  prepareCrashAttributes();
  CrashCapture::reportException(signal_safe::describeException(exception));
  nonFatalReportPending_ = true;
  passes_.after(0, [this] { processCrashes(); });
}

void CrashClient::crash() {
  CrashTest().crash();
}

void CrashClient::startCrashDetector() {
  if (!CrashCapture::isEnabled()) {
    debugLog(u"Welcome to CrashClient %1"_s.arg(kLibraryVersion));
    debugLog(u"Starting crash detector..."_s);
    if (const auto error = capture_.enableCrashReporter(true)) {
      debugLog(u"Warning: Could not enable crash reporter: "_s + QString::fromStdString(error->description));
      return;
    }
    CrashSignalHandler::sharedHandler().registerDidComplete(writePreparedFile);
    debugLog(u"Successfully started crash detector."_s);
  }
  prepareCrashAttributes();
  for (const auto name : {platform::kApplicationWillResignActive, platform::kApplicationDidBecomeActive,
                          platform::kApplicationDidEnterBackground}) {
    // A turn later, when the state that they announce has been reached.
    observations_.add(name, [this] { passes_.after(0, [this] { prepareCrashAttributes(); }); });
  }
}

void CrashClient::prepareCrashAttributes() const {
  // A signal handler cannot gather them, so it writes what was true at the last change.
  const QByteArray bytes = serializePropertyList(platform::Value(defaultAttributesForRequestType(u"crash"_s)),
                                                 platform::PropertyListFormat::Binary);
  prepareFile(stateAttributesPath().toStdString(), bytes.toStdString());
}

void CrashClient::processCrashes() {
  if (std::exchange(isProcessing_, true)) {
    needsAnotherPass_ = true;
    return;
  }
  const auto goOn = [this] {
    prepareCrashAttributes();
    if (settings_.shouldReportCrashes()) {
      detectNewCrashReports();
    } else {
      debugLog(u"Crash report collection disabled."_s);
      endPass();
    }
  };
  if (settings_.isLoaded()) {
    goOn();
  } else {
    settings_.load({APIEndpoint(), apiKey_, bundleIdentifier(), platform::bundleVersion(), dataDirectory_, debugMode()},
                   goOn);
  }
}

void CrashClient::detectNewCrashReports() {
  debugLog(u"Checking for crash reports..."_s);
  cacheLiveReport();
  const std::vector<PendingCrashReport> cached = PendingCrashReport::cachedReports(dataDirectory_);
  reports_.assign(cached.begin(), cached.end());
  if (reports_.empty()) {
    endPass();
  } else {
    sendReportsWithUserApproval();
  }
}

void CrashClient::cacheLiveReport() const {
  const std::optional<QByteArray> data = capture_.loadPendingCrashReportData();
  if (!data) {
    return;
  }
  debugLog(u"Found report."_s);
  std::optional<PendingCrashReport> report = PendingCrashReport::reportWithLiveReportData(*data);
  if (report && QFile::exists(stateAttributesPath())) {
    report->loadAttributesFromFilePath(stateAttributesPath());
  }
  if (report && report->cache(dataDirectory_)) {
    capture_.purgePendingCrashReport();
    QFile::remove(stateAttributesPath());
  }
}

void CrashClient::sendReportsWithUserApproval() {
  if (!settings_.requestUserPermissionBeforeSendingCrashReports() || nonFatalReportPending_) {
    sendReportsWithApplicationApproval();
    return;
  }
  if (delegate_) {
    delegate_->crashClientWillDisplayAlert(*this);
  }
  const int sendButtonIndex = settings_.interactivePromptShouldIncludeCancelButton() ? 1 : 0;
  ui::showAlert(approvalPrompt(settings_), lifetime_, [this, sendButtonIndex](int buttonIndex) {
    if (buttonIndex > sendButtonIndex) {
      CrashSettings::setUserDesiresReportsAlwaysBeSent(true);
    }
    if (buttonIndex < sendButtonIndex) {
      ignoreReports();
    } else {
      sendReportsWithApplicationApproval();
    }
    if (delegate_) {
      delegate_->crashClientDidDismissAlert(*this);
    }
  });
}

void CrashClient::ignoreReports() {
  for (const PendingCrashReport& report : std::exchange(reports_, {})) {
    report.remove();
  }
  endPass();
}

void CrashClient::sendReportsWithApplicationApproval() {
  nonFatalReportPending_ = false;
  if (settings_.crashSubmissionURL().isEmpty()) {
    debugLog(u"Crash submission URL is empty! Aborting."_s);
    endPass();
  } else {
    sendNextReport();
  }
}

void CrashClient::sendNextReport() {
  while (!reports_.empty() && !startUpload(reports_.front())) {
    reports_.pop_front();
  }
  if (reports_.empty()) {
    endPass();
  }
}

bool CrashClient::startUpload(const PendingCrashReport& report) try {
  if (delegate_ && !delegate_->shouldSendCrashReport(*this, report)) {
    return false;
  }
  if (delegate_) {
    delegate_->willSendCrashReport(*this, report);
  }
  upload_ = report.requestForURL(settings_.crashSubmissionURL());
  if (!upload_) {
    return false;
  }
  upload_->onFinish = upload_->onFail = [this](net::HTTPRequest&) { uploadDidEnd(); };
  upload_->startAsynchronous();
  return true;
} catch (const std::exception&) {
  // It would throw again at every start.
  report.remove();
  return false;
}

void CrashClient::uploadDidEnd() {
  const PendingCrashReport report = std::move(reports_.front());
  reports_.pop_front();
  debugLog(stringWithFormat(u"Received error: %@ response: %d"_s,
                            upload_->error() ? upload_->error()->description : u"none"_s,
                            upload_->responseStatusCode()));
  if (upload_->succeeded()) {
    try {
      if (delegate_) {
        delegate_->didSendCrashReport(*this, report);
      }
    } catch (const std::exception& error) {
      debugLog(QString::fromUtf8(error.what()));
    }
    report.remove();
  }
  sendNextReport();
}

void CrashClient::endPass() {
  isProcessing_ = false;
  if (std::exchange(needsAnotherPass_, false)) {
    passes_.after(0, [this] { processCrashes(); });
  }
}

QString CrashClient::stateAttributesPath() const {
  return dataDirectory_ + u"/state.attributes"_s;
}

}  // namespace velora::crash_reporting
