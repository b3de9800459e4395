/*
 * Offers the ways to sign in: two social networks, an email form and a new account. The last two
 * push another screen, while a network login runs from here: logInWith() swaps the buttons for a
 * spinner until the wrapper calls back with a user, an error or neither. The spinner's state also
 * tells cancel() whether such a login is under way.
 */
#include "screens/account/login_choices_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/email_login_controller.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/account/register_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/social_login/social_login_wrapper.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_bar.h"

namespace velora::screens {

namespace theme = ui::theme;
using platform::localized;

namespace {

constexpr double kSideMargin = 20;
constexpr double kContentWidth = theme::kScreenWidth - 2 * kSideMargin;
constexpr double kButtonHeight = 48;
constexpr double kGap = 12;
constexpr double kIconSide = 88;

// Builds the standard header, used when the caller gives none: icon, title and pitch, placed by
// hand within a height of 220.
ui::View* makeHeader() {
  auto* header = new ui::View;
  header->setSize({theme::kScreenWidth, 220});
  header->add<ui::ImageView>({(theme::kScreenWidth - kIconSide) / 2, 22, kIconSide, kIconSide},
                             ui::Image::named(u"app_icon"_s));
  header->add<ui::Label>({kSideMargin, 120, kContentWidth, 32}, localized(u"Keep every run"_s), theme::boldFont(24))
      ->setAlignment(Qt::AlignHCenter);
  auto* pitch = header->add<ui::Label>(
      {kSideMargin, 154, kContentWidth, 62},
      localized(u"With a Velora account your runs and routes are safe, and you can play Tag with your friends."_s),
      theme::font(15), theme::kSecondaryText);
  pitch->setNumberOfLines(0);
  pitch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return header;
}

}  // namespace

// A null header asks for the standard one. A given header is held here until viewDidLoad() passes
// it to the view.
LoginChoicesController::LoginChoicesController(ui::View* customHeader)
    : Screen(localized(u"Sign into Velora"_s)), customHeader_(customHeader) {
  setBackTitle(localized(u"Back"_s));
}

void LoginChoicesController::viewDidLoad() {
  analytics::trackPageName(u"login"_s);
  navigationBar().setLeftItem(ui::BarItem::cancel([this] { cancel(); }));

  const bool custom = customHeader_ != nullptr;
  // release() empties customHeader_, so whether there was one is noted beforehand for the test
  // further down.
  ui::View* header = custom ? customHeader_.release() : makeHeader();
  header->setOrigin({0, 0});
  view().addSubview(header);

  // The choices must be in place before the room above them can be measured.
  addChoices();
  // A caller's header is mostly shorter than ours, which would leave a void above the choices: our icon fills it.
  const double room = choices_->frame().top() - header->frame().bottom();
  // The icon needs 88 points and a gap of 12 on either side, so it appears from 112 points of room
  // upwards.
  if (custom && room >= kIconSide + 2 * kGap) {
    // Rounded down to whole points: with 125 points of room the icon starts 18 below the header.
    const double top = header->frame().bottom() + std::floor((room - kIconSide) / 2);
    view().add<ui::ImageView>({(theme::kScreenWidth - kIconSide) / 2, top, kIconSide, kIconSide},
                              ui::Image::named(u"app_icon"_s));
  }
}

void LoginChoicesController::addChoices() {
  constexpr double kRow = kButtonHeight + kGap;
  constexpr double kHeight = 3 * kRow;
  constexpr double kHalfWidth = (kContentWidth - kGap) / 2;
  // Three rows of 60 make a block of 180 that ends 12 above the bottom of the view. Each row
  // includes the gap under its button, so the last button ends 24 above the bottom.
  const double top = view().bounds().height() - kGap - kHeight;
  choices_ = view().add<ui::View>({kSideMargin, top, kContentWidth, kHeight});
  // Added to the view rather than to choices_, because it has to stay visible while they are
  // hidden. Taking off 18, half its width, centres it.
  spinner_ =
      view().add<ui::Spinner>({theme::kScreenWidth / 2.0 - 18, top + kRow, 36, 36}, ui::SpinnerStyle::LargeWhite);

  const auto addNetwork = [this](double left, const QString& provider, const QString& name, const QString& icon) {
    choices_
        ->add<ui::Button>({left, 0, kHalfWidth, kButtonHeight}, name, ui::ButtonStyle::Normal,
                          [this, provider, name] { logInWith(provider, name); })
        ->setImage(ui::Image::named(icon));
  };
  addNetwork(0, social_login::kFacebook, localized(u"Facebook"_s), u"fb_icon"_s);
  // Two half widths and the gap between them fill the row exactly.
  addNetwork(kHalfWidth + kGap, social_login::kTwitter, localized(u"Twitter"_s), u"twitter_icon"_s);
  choices_->add<ui::Button>({0, kRow, kContentWidth, kButtonHeight}, localized(u"Log In with Email"_s),
                            ui::ButtonStyle::Normal,
                            [this] { navigationStack()->push(std::make_shared<EmailLoginController>()); });
  choices_->add<ui::Button>({0, 2 * kRow, kContentWidth, kButtonHeight}, localized(u"Create an Account"_s),
                            ui::ButtonStyle::Primary,
                            [this] { navigationStack()->push(std::make_shared<RegisterController>()); });
}

void LoginChoicesController::logInWith(const QString& provider, const QString& name) {
  const QString page = u"login_%1_connect"_s.arg(provider);
  analytics::trackPageName(page);
  setWaiting(true);
  // A user finishes the flow, with the spinner left running. Otherwise the buttons come back, and
  // an alert follows only if there is an error; a result with neither brings no message.
  const auto done = [this, page](const social_login::SignInResult& result) {
    if (!result.user.isNull()) {
      analytics::trackPageName(page + u"_success"_s);
      CCLoginNavigationController::of(*this).finishWithUser(result.user);
      return;
    }
    setWaiting(false);
    if (result.error) {
      ui::showAlert({localized(u"Login Failed"_s), result.error->description, localized(u"OK"_s)});
    }
  };
  // The answer arrives after this method has returned, so the callback is tied to the screen's
  // lifetime and carries its own copy of the page name.
  social_login::CCSharedSocialLoginWrapper().login(provider, name, *this, lifetime().guard(done));
}

void LoginChoicesController::setWaiting(bool waiting) {
  // Hiding the buttons also keeps a second login from being started while one is pending.
  choices_->setVisible(!waiting);
  spinner_->setAnimating(waiting);
}

void LoginChoicesController::cancel() {
  // The spinner turns only during a network login, which is ended through the wrapper before the
  // flow itself is cancelled.
  if (spinner_->isAnimating()) {
    social_login::CCSharedSocialLoginWrapper().logout();
  }
  CCLoginNavigationController::of(*this).cancel();
}

}  // namespace velora::screens
