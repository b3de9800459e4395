#pragma once

#include "platform/notification_center.h"
#include "services/tag/game_service.h"

namespace velora::tag {

/// The user's list of games has been stored. The object is the `ChallengeRequest*`.
inline constexpr platform::NotificationName kDidGetMultipleChallenges{
    "ChallengeRequestDidGetMultipleChallengesNotification"};

class ChallengeRequestDelegate : public virtual platform::Tracked {
public:
  virtual void didGetSingleChallenge(const model::Ref<model::Challenge>& /*game*/) {}
  virtual void challengeNotFound() {}
  /// A query for a single game that gives way to another fails at once with the code `Cancelled`.
  virtual void challengeRequestDidFail(const net::HTTPError& /*error*/) {}
};

/// Fetches one game, or all of the user's. Each of the two has its own delegate, which may be destroyed at any time.
class ChallengeRequest : public platform::Shared<ChallengeRequest> {
public:
  static ChallengeRequest& sharedChallengeRequest() { return shared(); }

  void queryForSingleChallenge(const QString& id, ChallengeRequestDelegate& delegate);
  /// Ends in `kDidGetMultipleChallenges`, or the delegate hears of a failure. An earlier pull ends silently.
  void pullAllChallengesForUser(const model::Person& user, ChallengeRequestDelegate& delegate);

  /// Stops both, and tells their delegates so.
  void cancel();
  /// Silently stops what this delegate asked for, and nothing else.
  void cancel(const ChallengeRequestDelegate& delegate);

private:
  struct Fetch {
    RequestPtr request;
    platform::WeakRef<ChallengeRequestDelegate> delegate;

    void fail(const net::HTTPError& error) const;
  };

  static void abandon(Fetch& fetch);
  void singleChallengeDidEnd();
  void allChallengesDidEnd();

  Fetch singleChallenge_;
  Fetch allChallenges_;
};

}  // namespace velora::tag
