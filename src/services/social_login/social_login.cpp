/*
 * Packs the parameters, delegate and context of a call into one shared `SocialContext` and hands
 * it to the worker, which does the checking, the screens and the requests. The methods differ in
 * the delegate slot they fill and the worker method they call.
 */
#include "services/social_login/social_login.h"

namespace velora::social_login {
namespace {

// `role` picks the slot that `delegate` goes into, and the other two stay null: `showLoginUI`
// fills `loginUIDelegate`, and no response delegate hears of that call.
template <typename Delegate>
Call makeCall(SocialObject params, platform::WeakRef<Delegate> SocialContext::*role, Delegate* delegate,
              std::any context) {
  SocialContext call{.params = std::move(params), .context = std::move(context)};
  call.*role = delegate;
  // Shared, because queued notifications hold the call too, and the worker tells calls apart by
  // this pointer.
  return std::make_shared<SocialContext>(std::move(call));
}

}  // namespace

// `worker_` keeps a reference to `callbacks_`, so `callbacks_` must stay declared ahead of it: it
// is then built first and destroyed last.
SocialLogin::SocialLogin(const QString& apiKey, ui::Screen* viewController) : worker_(apiKey, callbacks_) {
  setViewController(viewController);
}

void SocialLogin::login(SocialObject params, SocialResponseDelegate* delegate, std::any context) {
  worker_.login(makeCall(std::move(params), &SocialContext::responseDelegate, delegate, std::move(context)));
}

void SocialLogin::addConnection(SocialObject params, SocialResponseDelegate* delegate, std::any context) {
  worker_.addConnection(makeCall(std::move(params), &SocialContext::responseDelegate, delegate, std::move(context)));
}

void SocialLogin::removeConnection(SocialObject params, SocialResponseDelegate* delegate, std::any context) {
  worker_.removeConnection(makeCall(std::move(params), &SocialContext::responseDelegate, delegate, std::move(context)));
}

void SocialLogin::showLoginUI(SocialObject params, SocialLoginUIDelegate* delegate, std::any context) {
  worker_.showLoginUI(makeCall(std::move(params), &SocialContext::loginUIDelegate, delegate, std::move(context)));
}

void SocialLogin::showAddConnectionsUI(SocialObject params, SocialAddConnectionsUIDelegate* delegate,
                                       std::any context) {
  worker_.showAddConnectionsUI(
      makeCall(std::move(params), &SocialContext::addConnectionsUIDelegate, delegate, std::move(context)));
}

void SocialLogin::sendRequest(const QString& method, SocialObject params, SocialResponseDelegate* delegate,
                              std::any context, Proof proof) {
  worker_.sendRequest(method, proof,
                      makeCall(std::move(params), &SocialContext::responseDelegate, delegate, std::move(context)));
}

}  // namespace velora::social_login
