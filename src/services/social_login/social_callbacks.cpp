/*
 * Distributes the outcome of a login, connection, removal or logout to the delegates that are set.
 * On success the event delegate hears first, then the UI delegate of that kind, and last the
 * response delegate through onSendRequestCompleted(). Failed logins and connections take the path
 * through onUIFailed() instead, which leaves the event delegate out. Each delegate is optional and
 * is tested just before its use.
 */
#include "services/social_login/social_callbacks.h"

#include "platform/text.h"

namespace velora::social_login {

void SocialCallbacks::onLoginCompleted(const SocialContext& call, const SocialResponse& response,
                                       const QString& provider) const {
  if (!response.succeeded()) {
    // onUIFailed() also informs the response delegate, so going on from here would give it the
    // same response twice.
    onUIFailed(call, EventType::Login, response);
    return;
  }
  if (eventDelegate) {
    // The provider comes as an argument of its own here, whereas the connection callbacks take it
    // from the call.
    eventDelegate->socialDidLogin(provider, response.data, call.context);
  }
  if (call.loginUIDelegate) {
    call.loginUIDelegate->socialLoginUIDidLogin(provider, response.data, call.context);
  }
  onSendRequestCompleted(call, methodOf(EventType::Login), response);
}

void SocialCallbacks::onAddConnectionCompleted(const SocialContext& call, const SocialResponse& response) const {
  if (!response.succeeded()) {
    onUIFailed(call, EventType::AddConnection, response);
    return;
  }
  if (eventDelegate) {
    eventDelegate->socialDidAddConnection(call.provider(), response.data, call.context);
  }
  if (call.addConnectionsUIDelegate) {
    call.addConnectionsUIDelegate->socialAddConnectionsUIDidConnect(call.provider(), response.data, call.context);
  }
  onSendRequestCompleted(call, methodOf(EventType::AddConnection), response);
}

void SocialCallbacks::onRemoveConnectionCompleted(const SocialContext& call, const SocialResponse& response) const {
  // The event delegate hears only of a removal that worked. The response delegate gets the
  // response either way, and must look at it to tell failure from success.
  if (response.succeeded() && eventDelegate) {
    eventDelegate->socialDidRemoveConnection(call.provider(), call.context);
  }
  onSendRequestCompleted(call, u"removeConnection"_s, response);
}

// A logout comes without a call, so there are no delegates of a call to tell.
void SocialCallbacks::onLogoutCompleted() const {
  if (eventDelegate) {
    eventDelegate->socialDidLogout();
  }
}

void SocialCallbacks::onSendRequestCompleted(const SocialContext& call, const QString& method,
                                             const SocialResponse& response) {
  if (call.responseDelegate) {
    call.responseDelegate->socialDidReceiveResponse(method, response, call.context);
  }
}

// A call may carry both UI delegates, and then both are told. The same holds when the page closes.
void SocialCallbacks::onUILoaded(const SocialContext& call) {
  if (call.loginUIDelegate) {
    call.loginUIDelegate->socialLoginUIDidLoad(call.context);
  }
  if (call.addConnectionsUIDelegate) {
    call.addConnectionsUIDelegate->socialAddConnectionsUIDidLoad(call.context);
  }
}

void SocialCallbacks::onUIFailed(const SocialContext& call, EventType event, const SocialResponse& response) {
  // A login that the user cancelled is not presented to the login delegate as a failure. The
  // response delegate still receives it below, with the code kCanceledByUser.
  if (call.loginUIDelegate && response.errorCode != kCanceledByUser) {
    call.loginUIDelegate->socialLoginUIDidFail(response.errorCode, response.errorMessage, call.context);
  }
  if (call.addConnectionsUIDelegate) {
    call.addConnectionsUIDelegate->socialAddConnectionsUIDidFail(response.errorCode, response.errorMessage,
                                                                 call.context);
  }
  // The event serves only to name the method in the response. Which UI delegates hear of the
  // failure depends on what the call carries.
  onSendRequestCompleted(call, methodOf(event), response);
}

// Closing reports no result and leaves the response delegate out, so the outcome has to be
// delivered through one of the other callbacks.
void SocialCallbacks::onUIClosed(const SocialContext& call, bool canceled) {
  if (call.loginUIDelegate) {
    call.loginUIDelegate->socialLoginUIDidClose(call.context, canceled);
  }
  if (call.addConnectionsUIDelegate) {
    call.addConnectionsUIDelegate->socialAddConnectionsUIDidClose(call.context, canceled);
  }
}

}  // namespace velora::social_login
