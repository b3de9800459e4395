#pragma once

#include <QThread>

#include "diagnostics/beta_testing/crash/crash_uploader.h"
#include "platform/shared.h"
#include "platform/tracked.h"
#include "platform/user_defaults.h"

namespace velora::beta_testing {

class BetaHTTPOperation;

inline constexpr platform::DefaultsKey kSkipNextVersion{"BetaClient: Skip Next Version"};
/// The service's host is the team token's digest, ".sdk." and this, unless the "beta" service has an address.
inline constexpr platform::DefaultsKey kHostDomain{"BetaClientHostDomain"};

/// Keeps the test session, queues its events and answers across launches, and posts them to the service.
class BetaSessionController : public platform::Shared<BetaSessionController> {
public:
  BetaSessionController();

  static BetaSessionController& sharedSessionController() { return shared(); }

  /// Where the network's completions run: the main thread when set, else the thread that queued the request. Off at
  /// first.
  static void setPerformNetworkCompletionsOnMainThread(bool onMainThread);
  static bool performNetworkCompletionsOnMainThread();
  static QThread* threadForFinishingNetworkCommands();

  void setTeamToken(const QString& token);
  const QString& teamTokenSHA1() const { return teamTokenSHA1_; }
  /// Such as that of "tokens.json" or "manifest/".
  QString apiURL(const QString& name) const;
  CrashUploadAddress crashUploadAddress() const;

  void startSession();
  /// The last post goes out in the background.
  void endSession();
  /// Whether anything is recorded: the token is valid, or is being checked.
  bool eventLogOn() const { return waitingForTeamToken_ || teamTokenValid_; }

  /// An upgrade is being installed, so that going to the background does not end the session.
  bool upgrading = false;

  /// Null parameters are left out.
  void checkpointHit(const QString& name, const platform::Value& parameters = {});
  void respondToQuestion(const QString& questionId, const QString& answer, const QString& checkpoint);
  void respondToFeedback(const QString& text);
  void crash(const platform::Dictionary& entries);
  void error(const platform::Dictionary& entries);
  void recordEvent(const QString& type, const platform::Dictionary& entries = {});

  void addCustomEnvironmentInformation(const QString& value, const QString& key);
  platform::Dictionary deviceInformation();
  const platform::Dictionary& bundleInformation() const { return bundleInfo_; }

private:
  struct Queue {
    /// The member of the post's body, the file, and the end of the address.
    QString member;
    QString fileName;
    QString endpoint;
    platform::Array items;
  };

  struct Permissions {
    bool sessions = false;
    bool checkpoints = false;
    bool logs = false;
    bool crashes = false;
  };

  bool requireEventLog() const;
  static void logCommunicationDisabled();
  void doApiHandshake();
  void finishedHandshake(const BetaHTTPOperation& operation);
  void takeVerdict(const platform::Value& reply);
  void checkForQuestion(const QString& checkpoint) const;

  bool isAllowedType(const platform::Value& event) const;
  void addAndQueue(const platform::Value& item, Queue& queue);
  /// Answers the post's body, which is also what the file holds.
  QByteArray saveToCache(Queue& queue);
  void sendAllData(Queue& queue);

  Queue events_;
  Queue answers_;
  platform::Value questionManifest_;
  platform::Dictionary answerManifest_;
  platform::Dictionary customEnvironment_;
  platform::Dictionary bundleInfo_;
  platform::Dictionary deviceInfo_;

  QString teamToken_;
  QString teamTokenSHA1_;
  QString sessionId_;
  platform::Date startTime_;
  Permissions sends_;
  bool teamTokenValid_ = false;
  bool waitingForTeamToken_ = false;
  bool pauseSending_ = false;
  bool isCrashing_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace velora::beta_testing
