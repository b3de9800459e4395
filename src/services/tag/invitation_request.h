#pragma once

#include "services/tag/game_service.h"

namespace velora::tag {

class InvitationRequest;

class InvitationRequestDelegate : public virtual platform::Tracked {
public:
  virtual void invitationRequestDidStart(InvitationRequest& /*request*/) {}
  virtual void invitationRequestDidFinish(InvitationRequest& /*request*/) {}
  virtual void invitationRequestDidFail(InvitationRequest& /*request*/, const net::HTTPError& /*error*/) {}
};

/// Finds the games to which an address has been invited. Needs no session. Starting again, `cancel` and destruction
/// all end it silently.
class InvitationRequest {
public:
  void pullAllInvitesForUserWithEmail(const QString& email, InvitationRequestDelegate& delegate);
  void cancel() { request_.reset(); }

  const model::Refs<model::Challenge>& challenges() const { return challenges_; }

private:
  void didEnd();

  platform::WeakRef<InvitationRequestDelegate> delegate_;
  RequestPtr request_;
  model::Refs<model::Challenge> challenges_;
};

}  // namespace velora::tag
