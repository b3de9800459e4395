#pragma once

#include "model/records/challenge.h"
#include "net/http/http_request.h"

namespace velora::tag {

/// Each operation below ends in exactly one of these calls, on a later turn. If the delegate is gone by then, the
/// outcome is still stored.
class ChallengeDelegate : public virtual platform::Tracked {
public:
  virtual void retrievedInfoAboutChallenge(const model::Ref<model::Challenge>& /*game*/) {}
  /// The game has been deleted.
  virtual void challengeNotFound() {}

  virtual void postedNewChallengeSuccessfully(const model::Ref<model::Challenge>& /*game*/) {}

  virtual void postedTrashTalkSuccessfully(const model::Ref<model::Challenge>& /*game*/) {}
  virtual void challengeMessageErrorTooLong() {}
  virtual void challengeMessageErrorMessageRequired() {}
  virtual void challengeMessageErrorProfanity() {}
  virtual void challengeMessageErrorAdding() {}

  /// Every other end: no connection, an error page, a refused game. Nothing stored has been lost.
  virtual void connectionError(const net::HTTPError& /*error*/) {}
};

/// Reads the game anew, with its results and comments.
void retrieveChallengeInfo(const model::Ref<model::Challenge>& game, ChallengeDelegate& delegate);

/// Creates the game at the service, which gives it its `serviceID`. An attached run must have been uploaded.
void postChallenge(const model::Ref<model::Challenge>& game, ChallengeDelegate& delegate);

/// `text` is as the user typed it: escaping is done here.
void postTrashTalk(const model::Ref<model::Challenge>& game, const QString& text, ChallengeDelegate& delegate);

}  // namespace velora::tag
