/*
 * Runs interactive calls one at a time: `pendingCall_` holds the one under way, and `objectionTo`
 * refuses others until it is released. Logins and new connections open web screens, whose outcome
 * comes to `webViewControllerDidFinish`; a success there sets the session if it was a login, and
 * then fetches the user before the outcome is reported. Service methods go through `send` or, when
 * refused, through `refuseRequest`, and both tell the error reporter first. Notifications made
 * here are queued with `after(0)`, so that they run after the current call has returned.
 */
#include "services/social_login/social_login_worker.h"

#include "platform/text.h"
#include "services/social_login/addresses.h"
#include "services/social_login/social_facebook.h"
#include "services/social_login/social_web_view_controller.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/window.h"
#include "ui/web/web_profile.h"

namespace velora::social_login {
namespace {

/// The web screens of one call. Whoever dismisses them, the call must come to an end.
class WebScreens : public ui::NavigationStack {
public:
  WebScreens(ui::ScreenPtr root, std::function<void()> onDismissed)
      : NavigationStack(std::move(root)), onDismissed_(std::move(onDismissed)) {}

  // Disappearing is not yet dismissal: while there is a presenting screen, these screens count as
  // merely covered. Without one they are gone, and the call is ended as cancelled.
  void viewDidDisappear(bool animated) override {
    NavigationStack::viewDidDisappear(animated);
    if (!presentingScreen()) {
      onDismissed_();
    }
  }

private:
  std::function<void()> onDismissed_;
};

}  // namespace

SocialLoginWorker::SocialLoginWorker(const QString& apiKey, SocialCallbacks& callbacks)
    : apiKey_(apiKey), callbacks_(callbacks), errorReporter_(apiKey) {}

SocialLoginWorker::~SocialLoginWorker() = default;

void SocialLoginWorker::login(const Call& call) {
  startWebViewController(call, EventType::Login, ActionType::LoginPage, {.provider = true, .apiKey = true});
}

void SocialLoginWorker::showLoginUI(const Call& call) {
  startWebViewController(call, EventType::Login, ActionType::ProviderPage, {});
}

void SocialLoginWorker::addConnection(const Call& call) {
  startWebViewController(call, EventType::AddConnection, ActionType::ConnectPage, {.provider = true, .session = true});
}

void SocialLoginWorker::showAddConnectionsUI(const Call& call) {
  startWebViewController(call, EventType::AddConnection, ActionType::ProviderPage, {.session = true});
}

void SocialLoginWorker::removeConnection(const Call& call) {
  const QString method = u"identity.removeConnection"_s;
  const auto done = [this, call](const SocialResponse& response) {
    // A refused call comes here as well, perhaps because another one is pending, and must not
    // release that one.
    if (pendingCall_ == call) {
      pendingCall_.reset();
    }
    callbacks_.onRemoveConnectionCompleted(*call, response);
  };
  if (const int code = objectionTo(*call, {.provider = true, .session = true})) {
    refuseRequest(code, method, call->params, done);
    return;
  }
  pendingCall_ = call;
  send(method, call->params, Proof::Signature, {}, done);
}

void SocialLoginWorker::logout() {
  const QString method = u"identity.logout"_s;
  const auto done = [this](const SocialResponse&) { callbacks_.onLogoutCompleted(); };
  canceledByUser_ = false;
  // While a call is pending, its pages keep their cookies. The objection below then also stops the
  // request, but the session is cleared all the same.
  if (!pendingCall_) {
    ui::deleteAllWebCookies();
  }
  if (const int code = objectionTo({}, {.session = true})) {
    refuseRequest(code, method, {}, done);
  } else {
    send(method, {}, Proof::Signature, {}, done);
  }
  // Now, because by the time of the reply the session may be that of the next login.
  settings_.setSession(std::nullopt);
}

void SocialLoginWorker::sendRequest(const QString& requested, Proof proof, const Call& call) {
  // The caller and the error rules hear of the method under the service's own name.
  const QString method = methodName(requested);
  const auto done = [call, method](const SocialResponse& response) {
    SocialCallbacks::onSendRequestCompleted(*call, method, response);
  };
  if (method.isEmpty()) {
    refuseRequest(kMissingParameter, method, call->params, done);
  } else {
    send(method, call->params, proof, {}, done);
  }
}

bool SocialLoginWorker::handleOpenURL(const QUrl& url) const {
  return facebook_ && facebook_->handleOpenURL(url);
}

void SocialLoginWorker::setMainViewController(ui::Screen* screen) {
  mainViewController_ = screen;
}

void SocialLoginWorker::setFacebook(SocialFacebook* facebook) {
  facebook_ = facebook;
}

// A call under way gives the same code as a missing parameter, and that check comes before the one
// for the session: a provider of " " gives `kMissingParameter` even when there is no session.
int SocialLoginWorker::objectionTo(const SocialContext& call, Needs needs) const {
  if (pendingCall_ || (needs.provider && call.provider().trimmed().isEmpty()) || (needs.apiKey && apiKey_.isEmpty())) {
    return kMissingParameter;
  }
  return needs.session && !settings_.getSession() ? kInvalidSession : 0;
}

void SocialLoginWorker::startWebViewController(const Call& call, EventType event, ActionType action, Needs needs) {
  canceledByUser_ = false;
  if (const int code = objectionTo(*call, needs)) {
    notifications_.after(0, [call, event, code] {
      const auto refusal = SocialResponse::withError(code, formatOf(call->params), methodOf(event));
      SocialCallbacks::onUIFailed(*call, event, refusal);
    });
    return;
  }
  // Set before the screens come up, so that an early outcome finds its call and a second call is
  // refused.
  pendingCall_ = call;
  const auto screens = std::make_shared<WebScreens>(
      std::make_shared<SocialWebViewController>(*this, call, event, action), lifetime().guard([this, call, event] {
        webViewControllerDidFinish(call, event, SocialResponse::withError(kCanceledByUser, {}, methodOf(event)));
      }));
  webScreens_ = screens.get();
  ui::Window::current()->endEditing();
  if (mainViewController_) {
    mainViewController_->present(screens);
  } else {
    ui::Window::current()->present(screens);
  }
}

void SocialLoginWorker::providerPageDidLoad(const Call& call) {
  notifications_.after(0, [call] { SocialCallbacks::onUILoaded(*call); });
}

void SocialLoginWorker::providerPageDidClose(const Call& call) {
  // The flag is copied now, since the next login or a logout may reset it before the notification
  // runs.
  notifications_.after(0, [call, canceled = canceledByUser_] { SocialCallbacks::onUIClosed(*call, canceled); });
}

void SocialLoginWorker::webViewControllerDidFinish(const Call& call, EventType event, const SocialResponse& response) {
  if (pendingCall_ != call) {
    return;
  }
  // Released before the dismissal below, which can call this method again through `WebScreens`.
  // The check above then returns, and a success is not followed by a cancellation.
  pendingCall_.reset();
  facebook_ = nullptr;
  if (webScreens_) {
    ui::Window::current()->dismiss(*webScreens_.get());
  }
  canceledByUser_ = response.errorCode == kCanceledByUser;
  if (!response.succeeded()) {
    notifications_.after(0, [call, event, response] { SocialCallbacks::onUIFailed(*call, event, response); });
    return;
  }
  if (event == EventType::Login) {
    settings_.setSession(SocialSession::withLoginResponse(response.data));
    settings_.setLastLoginProvider(call->provider());
  }
  getUserInfo(call, event, response.trace);
}

// The pending call is released by now, and a failure here does not undo the session: the outcome
// is passed on with the failed response. `trace` carries the log of the web screens into this
// request.
void SocialLoginWorker::getUserInfo(const Call& call, EventType event, const SocialLogger& trace) {
  send(u"identity.getUserInfo"_s, {}, Proof::Signature, trace, [this, call, event](const SocialResponse& response) {
    if (event == EventType::Login) {
      callbacks_.onLoginCompleted(*call, response, settings_.getLastLoginProvider());
    } else {
      callbacks_.onAddConnectionCompleted(*call, response);
    }
  });
}

void SocialLoginWorker::send(const QString& method, const SocialObject& params, Proof proof, SocialLogger trace,
                             Completion done) {
  // The list owns the request until its reply. Iterators of a `std::list` stay valid while other
  // requests come and go, so the reply can remove its own entry.
  const auto request = requests_.emplace(requests_.end(), apiKey_, method, params, proof, std::move(trace), settings_);
  request->sendRequest([this, request, method, done = std::move(done)](const SocialResponse& response) {
    requests_.erase(request);
    errorReporter_.sendErrorReport(method, response);
    done(response);
  });
}

// Takes the same way as a reply, reporter first and `done` after, but on a later turn, so that the
// caller can finish: `logout` clears the session before its `done` runs.
void SocialLoginWorker::refuseRequest(int code, const QString& method, const SocialObject& params, Completion done) {
  const auto response = SocialResponse::withError(code, formatOf(params), method);
  notifications_.after(0, [this, method, response, done = std::move(done)] {
    errorReporter_.sendErrorReport(method, response);
    done(response);
  });
}

}  // namespace velora::social_login
