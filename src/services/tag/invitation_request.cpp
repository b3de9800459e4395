/*
 * Fetches the games to which an address is invited, stores and saves them, and keeps them in
 * `challenges_` for the delegate to read.
 */
#include "services/tag/invitation_request.h"

#include "platform/text.h"

namespace velora::tag {

void InvitationRequest::pullAllInvitesForUserWithEmail(const QString& email, InvitationRequestDelegate& delegate) {
  delegate_ = &delegate;
  // Called inside this function, before the request exists.
  delegate.invitationRequestDidStart(*this);
  request_ = makeRequest(u"/velora/v2/services/tag/get_invites_with_email.jsp"_s, {{u"email"_s, email}}, Access::Open);
  request_->onFinish = request_->onFail = [this](net::HTTPRequest&) { didEnd(); };
  request_->startAsynchronous();
}

void InvitationRequest::didEnd() {
  // Leaves `request_` free, so the delegate can start again from its callback.
  const RequestPtr request = std::move(request_);
  const platform::Value payload = payloadOf(*request);
  if (payload.isNull()) {
    if (delegate_) {
      delegate_->invitationRequestDidFail(*this, errorOf(*request));
    }
    return;
  }
  // Replaced only by a useful reply; after a failure the earlier games remain.
  challenges_ = readGames(payload[u"inviteList"_s]);
  model::Challenge::save();
  if (delegate_) {
    delegate_->invitationRequestDidFinish(*this);
  }
}

}  // namespace velora::tag
