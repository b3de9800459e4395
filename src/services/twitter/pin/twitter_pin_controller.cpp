/*
 * Shows Twitter's authorisation page and obtains the PIN that completes the sign-in. viewDidLoad()
 * builds the views and asks the engine for a request token, which the page's address needs. The
 * PIN comes from the text of a later page or from the clipboard, and both routes meet in gotPin(),
 * where the engine exchanges it for an access token. Success, refusal and cancelling all go
 * through closeAfter(), which lets the first outcome through and dismisses the screen. The flags
 * firstLoad_, exchangingPin_ and closing_ keep these asynchronous events from overtaking one
 * another.
 */
#include "services/twitter/pin/twitter_pin_controller.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/localization.h"
#include "platform/text.h"
#include "services/twitter/pin/pin_text.h"
#include "services/twitter/pin/twitter_pin_engine.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/dialogs/alert.h"
#include "ui/web/web_view.h"

namespace velora::twitter {
namespace {

namespace theme = ui::theme;
using platform::localized;
using ui::Flexible;

// Long enough to see what the page says.
constexpr double kLingerSec = 1.0;
constexpr double kFadeSec = 0.2;
constexpr double kLeavingPageAlpha = 0.1;
constexpr double kLandscapeBarHeight = 32;
constexpr double kPromptHeight = 44;
constexpr double kNoticeMargin = 16;
constexpr QSizeF kPanelSize{200, 85};
constexpr QColor kTranslucentBlack{0, 0, 0, 204};

}  // namespace

TwitterPinController::TwitterPinController(TwitterPinEngine& engine, TwitterPinControllerDelegate* delegate,
                                           LoaderFactory makeLoader, ui::Orientation orientation)
    : Screen(localized(u"Twitter"_s)),
      engine_(engine),
      delegate_(delegate),
      makeLoader_(std::move(makeLoader)),
      orientation_(orientation) {}

std::shared_ptr<TwitterPinController> TwitterPinController::controllerToEnterCredentials(
    TwitterPinEngine& engine, TwitterPinControllerDelegate* delegate, LoaderFactory makeLoader,
    ui::Orientation orientation) {
  // Callers take a null result to mean that the user is signed in already, so no screen is built
  // in that case.
  if (!credentialEntryRequired(engine)) {
    return nullptr;
  }
  return std::make_shared<TwitterPinController>(engine, delegate, std::move(makeLoader), orientation);
}

bool TwitterPinController::credentialEntryRequired(TwitterPinEngine& engine) {
  return !engine.isAuthorized();
}

void TwitterPinController::viewDidLoad() {
  const bool landscape = ui::isLandscape(orientation_);
  const double barHeight = landscape ? kLandscapeBarHeight : theme::kNavigationBarHeight;
  const QRectF content = view().bounds().adjusted(0, barHeight, 0, 0);
  backgroundView_ = view().add<ui::ImageView>(content, ui::Image::named(u"twitter_load"_s));
  backgroundView_->setAutoresizing(Flexible::Size);
  backgroundView_->setHidden(landscape);
  addWebView(content);
  navBar_ = view().add<ui::NavigationBar>({0, 0, content.width(), barHeight}, title());
  navBar_->setAutoresizing(Flexible::Width | Flexible::Bottom);
  navBar_->setLeftItem(ui::BarItem::cancel([this] { cancel(); }));
  addLoadingPanel();

  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { pasteboardChanged(); });
  // The web view stays empty until this answers, because authorizeURL() is built from the token's
  // key. The guard covers a reply that comes after the screen has been destroyed.
  engine_.requestRequestToken(lifetime().guard([this](bool succeeded) {
    if (succeeded) {
      webView_->load(QUrl(engine_.authorizeURL()));
    } else {
      showFailure();
    }
  }));
}

void TwitterPinController::addWebView(const QRectF& frame) {
  webView_ = view().add<ui::WebView>(frame);
  webView_->setObjectName(u"webView"_s);
  webView_->setAutoresizing(Flexible::Size);
  // The web view lies over the background picture, which shows through until showPage() makes the
  // page opaque.
  webView_->setAlpha(0);
  webView_->shouldStartLoad = [this](const ui::WebRequest& request) { return shouldStartLoad(request); };
  webView_->onStartLoad = [this] { setLoading(true); };
  webView_->onFinishLoad = [this] { didFinishLoad(); };
  webView_->onCancelLoad = [this] { showPage(); };
  webView_->onFailLoad = [this](const ui::WebError& error) { showFailure(error.reason); };
}

void TwitterPinController::addLoadingPanel() {
  blockerView_ = view().add({{}, kPanelSize});
  blockerView_->setCenter(view().bounds().center());
  blockerView_->setAutoresizing(Flexible::Margins);
  blockerView_->setBackgroundColor(kTranslucentBlack);
  blockerView_->setCornerRadius(theme::kCornerRadius);
  blockerView_->add<ui::Label>({0, 5, kPanelSize.width(), 20}, localized(u"Loading…"_s), theme::boldFont(15))
      ->setAlignment(Qt::AlignCenter);
  ui::View* loader = makeLoader_();
  loader->setCenter({kPanelSize.width() / 2, kPanelSize.height() / 2 + 10});
  blockerView_->addSubview(loader);
}

void TwitterPinController::setLoading(bool loading) {
  // The ring turns for as long as it is not hidden.
  blockerView_->show();
  // The end of the fade goes by the panel's alpha at that moment and not by the argument, so a
  // later call that has raised the alpha again keeps the panel visible.
  ui::animate(
      *this, kFadeSec, [&] { blockerView_->setAlpha(loading ? 1 : 0); },
      [this] { blockerView_->setHidden(blockerView_->alpha() == 0); });
}

bool TwitterPinController::shouldStartLoad(const ui::WebRequest& request) {
  // A submitted form with this field counts as the user's refusal. The request is stopped and the
  // screen closes by itself.
  if (request.body.contains("cancel=")) {
    denied();
    return false;
  }
  // The page fades when the user leaves it by a link or form; "http" matches https as well. A jump
  // to a fragment may start no load, and then nothing would bring the page back from the low
  // alpha.
  if (request.type != ui::NavigationType::Other && request.url.scheme().startsWith(u"http") &&
      !request.url.hasFragment()) {
    webView_->setAlpha(kLeavingPageAlpha);
  }
  return true;
}

void TwitterPinController::didFinishLoad() {
  // The first page to finish is taken as the sign-in form, so it is not searched for a PIN.
  // Clearing the flag also opens the clipboard route in pasteboardChanged().
  if (std::exchange(firstLoad_, false)) {
    // Past the page's heading, to the form.
    webView_->evaluate(u"window.scrollBy(0,200)"_s);
    showPage();
    return;
  }
  webView_->evaluate(u"document.body.innerText"_s, [this](const QString& text) {
    // This browser leaves out the line break that closes the page's last block, so a PIN at the very end still counts.
    if (const QString pin = locateAuthPin(text + u'\n'); !pin.isEmpty()) {
      gotPin(pin);
      return;
    }
    showPage();
    // Without a PIN in the text, a page that still has a form is waiting for input. One without
    // any may show the PIN in a way the search missed, so the user is asked to copy it. The count
    // arrives as text.
    webView_->evaluate(u"document.forms.length"_s, [this](const QString& count) {
      if (count == u"0") {
        showPinCopyPrompt();
      }
    });
  });
}

void TwitterPinController::showPage() {
  // During the exchange of the PIN the panel has to stay, even though the page itself has finished
  // loading.
  setLoading(webView_->isLoading() || exchangingPin_);
  webView_->setAlpha(webView_->isLoading() ? 0 : 1);
}

void TwitterPinController::showFailure(const QString& reason) {
  setLoading(false);
  // The notice takes over the web view's area, narrowed by 16 on either side, so the page must not
  // show behind it.
  webView_->hide();
  const QRectF frame = webView_->frame().adjusted(kNoticeMargin, 0, -kNoticeMargin, 0);
  QString text = localized(u"The page could not be loaded."_s);
  if (!reason.isEmpty()) {
    text += u'\n' + reason;
  }
  auto* notice = view().add<ui::Label>(frame, text, theme::font(), theme::kSecondaryText);
  notice->setAlignment(Qt::AlignCenter);
  notice->setNumberOfLines(0);
  notice->setAutoresizing(Flexible::Size);
}

void TwitterPinController::showPinCopyPrompt() {
  // Later pages can lead here again; a second pass would take another 44 off the height of the web
  // view.
  if (pinCopyPromptBar_) {
    return;
  }
  auto* bar = new ui::Label(localized(u"Select and Copy the PIN"_s), theme::mediumFont());
  pinCopyPromptBar_ = bar;
  bar->setAlignment(Qt::AlignCenter);
  bar->setBackgroundColor(kTranslucentBlack);
  bar->setFrame(0, 0, view().width(), kPromptHeight);
  bar->setAutoresizing(Flexible::Width | Flexible::Bottom);
  // At the navigation bar's own index the prompt lies behind that bar, and the animation below
  // slides it out to the bar's lower edge.
  view().insertSubview(bar, static_cast<int>(view().subviews().indexOf(navBar_)));
  // The page makes room, so that the bar cannot cover the PIN.
  webView_->setFrame(webView_->frame().adjusted(0, kPromptHeight, 0, 0));
  ui::animate(*this, kFadeSec, [&] { bar->setOrigin(navBar_->frame().bottomLeft()); });
}

void TwitterPinController::pasteboardChanged() {
  // Before the page has come, copied digits cannot be its PIN.
  if (const QString text = QGuiApplication::clipboard()->text(); !firstLoad_ && isPin(text)) {
    gotPin(text);
  }
}

void TwitterPinController::gotPin(const QString& pin) {
  // The same PIN can come from the page and from the clipboard, so the first one starts the
  // exchange and later ones are dropped. The flag is not reset, since a failed exchange closes the
  // screen.
  if (closing_ || std::exchange(exchangingPin_, true)) {
    return;
  }
  setLoading(true);
  // The PIN travels inside the request token, so it must be set before the access token is
  // requested.
  engine_.setPin(pin);
  engine_.requestAccessToken(lifetime().guard([this](bool succeeded) {
    if (!succeeded) {
      setLoading(false);
      ui::showAlert({title(), localized(u"Twitter could not sign you in. Please try again."_s), localized(u"OK"_s)});
      denied();
    } else if (auto* delegate = closeAfter(kLingerSec)) {
      delegate->twitterPinControllerAuthenticated(engine_.username());
    }
  }));
}

void TwitterPinController::denied() {
  if (auto* delegate = closeAfter(kLingerSec)) {
    delegate->twitterPinControllerFailed();
  }
}

void TwitterPinController::cancel() {
  if (auto* delegate = closeAfter(0)) {
    delegate->twitterPinControllerCanceled();
  }
}

TwitterPinControllerDelegate* TwitterPinController::closeAfter(double delaySec) {
  // The first outcome wins. If the user taps Cancel in the second after a successful sign-in, this
  // returns null and no cancellation is reported.
  if (std::exchange(closing_, true)) {
    return nullptr;
  }
  // A token request still under way is dropped with its completion, so it cannot report a result
  // after the outcome is settled.
  engine_.cancelSignIn();
  // The delegate hears the outcome before the screen leaves: the timer runs for one second after
  // success or refusal, and for none after Cancel.
  dismissal_.startOnce(delaySec, [this] { dismiss(); });
  return delegate_.get();
}

void TwitterPinController::viewDidDisappear(bool /*animated*/) {
  // Being covered by another screen does not end the sign-in.
  if (delegate_ && (closing_ || !presentedScreen())) {
    delegate_->twitterPinControllerDidDisappear();
  }
}

}  // namespace velora::twitter
