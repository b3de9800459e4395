#pragma once

#include "net/http/http_request.h"
#include "platform/value.h"

namespace velora::crash_reporting {

/// What the crash service wants of this application. Until some are loaded, every answer is no or empty.
class CrashSettings {
public:
  struct Source {
    QString endpoint;
    QString apiKey;
    QString applicationIdentifier;
    QString version;
    QString cacheDirectory;
    /// Asks the service even while the cached copy is valid.
    bool asksServiceFirst = false;
  };

  /// Takes a valid cached copy, or else the service's answer, or else an expired copy. Then calls `done`.
  void load(Source source, std::function<void()> done);
  bool isLoaded() const { return settings_.isDictionary(); }

  bool shouldReportCrashes() const;
  bool shouldReportUDID() const;
  QString crashSubmissionURL() const;

  bool requestUserPermissionBeforeSendingCrashReports() const;
  static bool userDesiresReportsAlwaysBeSent();
  static void setUserDesiresReportsAlwaysBeSent(bool always);

  QString interactivePromptTitle() const;
  QString interactivePromptMessage() const;
  bool interactivePromptShouldIncludeCancelButton() const;
  bool interactivePromptShouldIncludeAlwaysSendButton() const;
  QString interactivePromptSendButtonTitle() const;
  QString interactivePromptAlwaysSendButtonTitle() const;
  QString interactivePromptCancelButtonTitle() const;

private:
  QString settingsURL(const QString& apiKey) const;
  void takeReply();
  void cacheSettings() const;
  platform::Value cachedSettings(bool ignoringExpiry) const;
  QString cachePath() const;

  Source source_;
  platform::Value settings_;
  std::unique_ptr<net::HTTPRequest> request_;
};

}  // namespace velora::crash_reporting
