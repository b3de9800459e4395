#pragma once

#include <deque>

#include "diagnostics/crash_reporting/crash_capture.h"
#include "diagnostics/crash_reporting/crash_settings.h"
#include "diagnostics/crash_reporting/host_info.h"
#include "diagnostics/crash_reporting/pending_crash_report.h"
#include "platform/notification_center.h"
#include "platform/tracked.h"

namespace velora::crash_reporting {

class CrashClient;

class CrashClientDelegate : public virtual platform::Tracked {
public:
  virtual void crashClientWillDisplayAlert(CrashClient& /*client*/) {}
  virtual void crashClientDidDismissAlert(CrashClient& /*client*/) {}
  /// A report that is not sent stays for the next start.
  virtual bool shouldSendCrashReport(CrashClient& /*client*/, const PendingCrashReport& /*report*/) { return true; }
  virtual void willSendCrashReport(CrashClient& /*client*/, const PendingCrashReport& /*report*/) {}
  virtual void didSendCrashReport(CrashClient& /*client*/, const PendingCrashReport& /*report*/) {}
};

/// Captures crashes, and uploads them at the next start. The host owns one and starts it; Velora does neither.
/// Main thread only. A thread whose stack overflows is reported if it has called `signal_safe::ensureAlternateStack`.
class CrashClient : public platform::Shared<CrashClient> {
public:
  CrashClient();

  static CrashClient& sharedInstance() { return shared(); }
  static CrashClient& startWithAPIKey(const QString& apiKey, CrashClientDelegate* delegate = nullptr,
                                      double delaySec = 1);
  static QString APIEndpoint();

  void setDelegate(CrashClientDelegate* delegate) { delegate_ = delegate; }
  const QString& apiKey() const { return apiKey_; }
  const CrashSettings& settings() const { return settings_; }
  /// Those found and not yet dealt with.
  const std::deque<PendingCrashReport>& reports() const { return reports_; }
  const QString& dataDirectory() const { return dataDirectory_; }

  // These go with every report. A null value removes its key.
  void setUserIdentifier(platform::Value user);
  void addCustomAttributes(const platform::Dictionary& attributes);
  void addCustomAttribute(const platform::Value& value, const QString& key) { addCustomAttributes({{key, value}}); }
  platform::Value customAttributeForKey(const QString& key) const { return valueForKey(customAttributes_, key); }
  const platform::Dictionary& customAttributes() const { return customAttributes_; }

  platform::Dictionary defaultAttributesForRequestType(const QString& type) const;
  platform::Dictionary appAttributes() const;

  /// Reports an exception that the host has caught, at once and without asking the user.
  void reportException(const std::exception_ptr& exception);
  /// Crashes, to show that reporting works.
  static void crash();
  /// The capture cannot be stopped.
  void stopCrashDetector() {}

private:
  void startCrashDetector();
  void prepareCrashAttributes() const;
  void processCrashes();
  void detectNewCrashReports();
  void cacheLiveReport() const;
  void sendReportsWithUserApproval();
  void ignoreReports();
  void sendReportsWithApplicationApproval();
  void sendNextReport();
  bool startUpload(const PendingCrashReport& report);
  void uploadDidEnd();
  void endPass();
  QString stateAttributesPath() const;

  QString apiKey_;
  QString dataDirectory_;
  CrashCapture capture_;
  CrashSettings settings_;
  platform::WeakRef<CrashClientDelegate> delegate_;
  platform::Value user_;
  platform::Dictionary customAttributes_;

  std::deque<PendingCrashReport> reports_;
  std::unique_ptr<net::HTTPRequest> upload_;
  bool isProcessing_ = false;
  bool needsAnotherPass_ = false;
  bool nonFatalReportPending_ = false;

  platform::Observations observations_;
  platform::DelayedCalls passes_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::crash_reporting
