/*
 * Drives a web view through the login service's pages and turns what happens there into one
 * outcome for the worker. The first appearance loads either the provider page or the page of a
 * chosen provider. From then on the pages talk back by navigating to special addresses, which are
 * caught before loading and read as a choice, a title or the final result. Cancelling, load
 * failures and a missing session take the same way out through finish(). The worker is held
 * weakly, so it may be gone at any of these points.
 */
#include "services/social_login/social_web_view_controller.h"

#include "platform/device/life_cycle.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/social_login/addresses.h"
#include "services/social_login/login_pages.h"
#include "services/social_login/social_login_worker.h"
#include "ui/controls/spinner.h"
#include "ui/shell/navigation_bar.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/window.h"
#include "ui/web/web_view.h"

namespace velora::social_login {
namespace {

const QString kProviderCallback = u"sociallogin://network_selected/"_s;
const QString kTitleCallback = u"sociallogin://set_title/"_s;

SocialObject parametersOf(const QString& address) {
  return SocialObject::objectWithURL(address).value_or(SocialObject());
}

}  // namespace

SocialWebViewController::SocialWebViewController(SocialLoginWorker& worker, Call call, EventType event,
                                                 ActionType action, SocialLogger trace)
    : worker_(&worker), call_(std::move(call)), event_(event), action_(action), trace_(std::move(trace)) {
  setBackTitle(platform::localized(u"Back"_s));
}

SocialWebViewController::~SocialWebViewController() {
  // Only the provider page reports its closing; the screens it pushes for a single network do not.
  if (worker_ && action_ == ActionType::ProviderPage) {
    worker_->providerPageDidClose(call_);
  }
}

void SocialWebViewController::viewDidLoad() {
  navigationBar().setRightItem(ui::BarItem::cancel([this] { fail(kCanceledByUser); }));
  trace_.addKey(u"WebViewRequest"_s,
                platform::stringWithFormat(u"EventType=%d,ActionType=%d,Params=%@"_s, static_cast<int>(event_),
                                           static_cast<int>(action_), call_->params.stringValue()));
  webView_ = view().add<ui::WebView>({});
  // The spinner is white, and so are most pages; so they stay out of sight until the first has come.
  webView_->setVisible(false);
  spinner_ = view().add<ui::Spinner>({}, ui::SpinnerStyle::LargeWhite);
  // The address is taken fully encoded, because the prefixes are compared and the parameters
  // parsed in that form.
  webView_->shouldStartLoad = [this](const ui::WebRequest& request) {
    return shouldStartLoad(request.url.toString(QUrl::FullyEncoded));
  };
  webView_->onStartLoad = [this] { setLoading(true); };
  webView_->onCancelLoad = [this] { setLoading(false); };
  webView_->onFinishLoad = [this] { didFinishLoad(); };
  webView_->onFailLoad = [this](const ui::WebError& error) { didFailLoad(error.description); };
}

void SocialWebViewController::viewDidLayout() {
  webView_->setGeometry(view().rect());
  // The size must be set first, as centring uses the spinner's own rectangle.
  spinner_->resize(spinner_->sizeHint());
  spinner_->move(view().rect().center() - spinner_->rect().center());
}

void SocialWebViewController::viewDidAppear(bool /*animated*/) {
  // A screen pushed on top and popped again makes this one appear a second time. The flag keeps
  // that from loading the page anew.
  if (!std::exchange(isFirstAppearance_, false) || !worker_) {
    return;
  }
  if (action_ == ActionType::ProviderPage) {
    navigateToProviderSelector();
  } else {
    navigateToProvider();
  }
}

void SocialWebViewController::viewWillDisappear(bool /*animated*/) {
  // The network indicator belongs to the window, so it would go on showing after this screen has
  // left.
  setLoading(false);
}

ui::Orientation SocialWebViewController::orientation() const {
  return ui::Window::current()->orientation();
}

void SocialWebViewController::navigateToProviderSelector() {
  // The query is a copy, so the token and the redirect address added below do not get into the
  // call's own parameters.
  SocialObject query = call_->params;
  if (!authorize(query)) {
    return;
  }
  // The page answers a pick by going to this address, which shouldStartLoad() recognises.
  query.put(u"redirect_uri"_s, kProviderCallback);
  if (const QString provider = worker_->settings().getLastLoginProvider(); !provider.isEmpty()) {
    query.put(u"lastLoginProvider"_s, provider);
  }
  setTitle(query.getString(u"captionText"_s, event_ == EventType::Login ? u"Login"_s : u"Add a connection"_s));
  load(providerPageAddress(), query);
}

void SocialWebViewController::navigateToProvider() {
  // True means that the Facebook client has taken over. Loading stops here, and clientDidLogin()
  // calls this method again once the user is logged in.
  if (facebookLoginActivated()) {
    return;
  }
  SocialObject query = loginPageQuery(*call_, worker_->apiKey(), facebook_ ? &*facebook_ : nullptr);
  if (!authorize(query)) {
    return;
  }
  if (event_ == EventType::AddConnection && call_->params.contains(u"getPerms"_s)) {
    query.put(u"getPerms"_s, call_->params.getInt(u"getPerms"_s, 0));
  }
  setTitle(call_->params.getString(u"displayName"_s, call_->provider()));
  load(methodAddress(event_ == EventType::Login ? u"login"_s : u"addConnection"_s), query);
}

bool SocialWebViewController::authorize(SocialObject& query) {
  if (event_ == EventType::Login) {
    return true;
  }
  const auto session = worker_->settings().getSession();
  if (session) {
    query.put(u"oauth_token"_s, session->accessToken);
  } else {
    // The call has already been ended here, so callers must return on false without loading
    // anything.
    fail(kInvalidSession);
  }
  return session.has_value();
}

bool SocialWebViewController::facebookLoginActivated() {
  const SocialObject& params = call_->params;
  const QString appId = params.getString(u"facebookAppId"_s, {});
  // With facebook_ set, the login has been tried already. This is what lets the second pass
  // through navigateToProvider() go on to the web page instead of starting the client again.
  if (facebook_ || call_->provider() != u"facebook" || appId.isEmpty()) {
    return false;
  }
  QStringList permissions{QString()};
  if (const QString extra = params.getString(u"facebookExtraPermissions"_s, {}); !extra.isEmpty()) {
    permissions += extra.split(u',');
  }
  const bool triesBrowser = params.getString(u"facebookSSOFallback"_s, {}) == u"safari";
  if (!facebook_.emplace(appId).authorize(permissions, this, params.getString(u"facebookLocalAppId"_s, {}),
                                          triesBrowser)) {
    return false;
  }
  worker_->setFacebook(&*facebook_);
  // Only now does a return to the application mean that the user has given up.
  observations_.add(platform::kApplicationDidBecomeActive, [this] { fail(kCanceledByUser); });
  return true;
}

void SocialWebViewController::clientDidLogin() {
  // The observer goes first; otherwise the application's becoming active after a good login would
  // still be taken as a cancellation.
  observations_.removeAll();
  navigateToProvider();
}

void SocialWebViewController::clientDidNotLogin(bool /*cancelled*/) {
  fail(kCanceledByUser);
}

void SocialWebViewController::load(const QString& address, const SocialObject& query) {
  const QUrl url(address + u'?' + query.toQueryString());
  // The query can carry the session's token, so the address is checked before anything is sent. A
  // refused address ends the call as kNoConnection with this text as its message.
  if (net::isSafeForCredentials(url)) {
    webView_->load(url);
  } else {
    didFailLoad(platform::localized(u"The login service's address is not a secure one."_s));
  }
}

// False stops the web view from loading the address. The callback addresses are messages to this
// screen and not pages, so each of them is handled and then refused.
bool SocialWebViewController::shouldStartLoad(const QString& address) {
  if (address.startsWith(kProviderCallback)) {
    didSelectProvider(parametersOf(address));
  } else if (address.startsWith(redirectAddress())) {
    trace_.addKey(u"Navigating to"_s, address);
    finish(responseToRedirect(SocialObject::objectWithURL(address), event_, formatOf(call_->params), trace_));
  } else if (address.startsWith(kTitleCallback)) {
    // A title message without a title leaves the present one as it is.
    setTitle(parametersOf(address).getString(u"title"_s, title()));
  } else {
    return true;
  }
  return false;
}

void SocialWebViewController::didSelectProvider(const SocialObject& choice) {
  const QString provider = choice.getString(u"provider"_s, {});
  if (provider.isEmpty() || !worker_) {
    fail(kMissingParameter);
    return;
  }
  // The choice must be in the call before the next screen is made or the next page loaded, as both
  // read the provider from there. Without a display name, the provider's own name becomes the
  // title.
  call_->params.put(u"provider"_s, provider);
  call_->params.put(u"displayName"_s, choice.getString(u"displayName"_s, provider));
  if (action_ == ActionType::ProviderPage) {
    const ActionType next = event_ == EventType::Login ? ActionType::LoginPage : ActionType::ConnectPage;
    // The new screen gets an action other than ProviderPage, so its first appearance goes straight
    // to the provider's page.
    navigationStack()->push(std::make_shared<SocialWebViewController>(*worker_.get(), call_, event_, next, trace_));
  } else {
    // Clearing this lets facebookLoginActivated() start afresh for the new choice.
    facebook_.reset();
    navigateToProvider();
  }
}

void SocialWebViewController::didFinishLoad() {
  setLoading(false);
  webView_->setVisible(true);
  // Other pages finish loading here too, so the address decides whether the worker hears of it.
  if (worker_ && webView_->url().toString(QUrl::FullyEncoded).startsWith(providerPageAddress())) {
    worker_->providerPageDidLoad(call_);
  }
}

void SocialWebViewController::didFailLoad(const QString& description) {
  setLoading(false);
  trace_.addKey(u"Error from web UI"_s, description);
  fail(kNoConnection, description);
}

void SocialWebViewController::setLoading(bool loading) {
  spinner_->setAnimating(loading);
  ui::Window::current()->statusBar().setShowsNetworkActivity(loading);
}

void SocialWebViewController::fail(int code, const QString& message) {
  // A cancellation gets an empty format, which yields a JSON error text even if the call asked for
  // XML.
  const QString format = code == kCanceledByUser ? QString() : formatOf(call_->params);
  finish(SocialResponse::withError(code, format, methodOf(event_), trace_, message));
}

void SocialWebViewController::finish(const SocialResponse& response) {
  if (worker_) {
    worker_->webViewControllerDidFinish(call_, event_, response);
  }
}

}  // namespace velora::social_login
