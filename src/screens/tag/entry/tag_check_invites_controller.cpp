/*
 * Asks for an email address, looks for Tag invites sent to it, and leads the runner to the login
 * and then on to the game. The button tapped is kept in inviteAction_, which outlives the login
 * and is handed to onSignedIn_ once the runner is signed in. That moment is noticed in one of two
 * places: when this screen appears again after the login, or when the session resumes by itself.
 * An invite search reports through the start, finish and fail callbacks, which also put up and
 * take down the activity view.
 */
#include "screens/tag/entry/tag_check_invites_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/routes.h"
#include "screens/tag/no_service_alert.h"
#include "services/account/registration.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/session.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/dialogs/alert.h"
#include "ui/scroll/scroll_view.h"
#include "ui/text/keyboard.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

// Translates both texts itself, so callers pass the untranslated ones.
void showProblem(const QString& title, const QString& message) {
  ui::showAlert({localized(title), localized(message), localized(u"OK"_s)});
}

void addPicture(ui::View& parent, const QPointF& center) {
  const ui::Image picture = ui::Image::named(u"Tag_Invite_play_tag.png"_s);
  parent.add<ui::ImageView>({QPointF(), picture.size()}, picture)->setCenter(center);
}

ui::Label* addText(ui::View& parent, const QRectF& frame, const QString& text, const QFont& font,
                   const QColor& color = theme::kText) {
  auto* label = parent.add<ui::Label>(frame, localized(text), font, color);
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(0);
  label->setShrinksToFit(theme::kCaptionFontSize);
  return label;
}

// The header is created without a parent, and the caller hands it on to the login controller.
ui::View* makeInviteFoundHeader() {
  auto* header = new ui::View;
  header->setFrame({0, 0, theme::kScreenWidth, 180});
  addPicture(*header, {165, 60});
  addText(*header, {0, 112, 320, 30}, u"Invite found"_s, theme::font(20));
  addText(*header, {20, 142, 280, 38},
          u"We found the invite that was sent to you. Log in to your Velora account or create a new one."_s,
          theme::boldFont(12));
  return header;
}

}  // namespace

TagCheckInvitesController::TagCheckInvitesController(std::function<void(InviteAction)> onSignedIn)
    : Screen(localized(u"Tag Invites"_s)), onSignedIn_(std::move(onSignedIn)) {
  // From here on sessionDidResume() can be called, even before the screen is showing, which is why
  // it checks for that.
  sync::VLSession::sessionWithDelegate(*this);
}

void TagCheckInvitesController::viewDidLoad() {
  analytics::trackPageName(u"tag>play_tag"_s);
  auto* bar = view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, title());
  bar->setBack(localized(u"Back"_s), [this] { dismiss(); });

  scrollView_ = view().add<ui::ScrollView>(view().bounds().adjusted(0, theme::kNavigationBarHeight, 0, 0));
  // The content is exactly as large as the visible area, so the form has room to scroll only while
  // the keyboard adds its inset.
  scrollView_->setContentSize(scrollView_->bounds().size());
  layOutForm(*scrollView_->content());
  observations_.add(ui::kKeyboardDidShow, [this] {
    // The inset comes first, as it makes the room that scrolling to the field may need.
    scrollView_->setContentInset({0, 0, 0, ui::keyboardHeight()});
    scrollView_->scrollToVisible(mailTextField_->frame(), true);
  });
  observations_.add(ui::kKeyboardWillHide, [this] { scrollView_->setContentInset({}); });
}

void TagCheckInvitesController::layOutForm(ui::View& form) {
  addPicture(form, {160, 62});
  addText(form, {16, 116, 288, 36}, u"Play Velora Tag"_s, theme::boldFont(28))->setObjectName(u"playTagLabel"_s);
  addText(form, {36, 152, 248, 40}, u"Outrun your friends to escape being tagged IT"_s, theme::font(15),
          theme::kSecondaryText)
      ->setObjectName(u"outrunLabel"_s);
  addText(form, {16, 206, 288, 22}, u"We need your email to get started"_s, theme::mediumFont(theme::kDetailFontSize))
      ->setObjectName(u"mailTitleLabel"_s);

  mailTextField_ = form.add<ui::TextField>({16, 232, 288, 44}, localized(u"your email address..."_s));
  mailTextField_->setObjectName(u"mailTextField"_s);
  mailTextField_->setKeyboardType(ui::KeyboardType::Email);
  form.add<ui::Button>({16, 284, 288, 48}, localized(u"Find your invite"_s), ui::ButtonStyle::Primary,
                       [this] { findInviteButtonTapped(); })
      ->setObjectName(u"findInviteButton"_s);
  form.add<ui::Button>({16, 352, 288, 48}, localized(u"Start a New Game"_s), ui::ButtonStyle::Normal,
                       [this] { startNewGameButtonTapped(); })
      ->setObjectName(u"startNewGameButton"_s);
}

void TagCheckInvitesController::viewDidAppear(bool /*animated*/) {
  // Runs on the first showing and again when the login screens close, so a finished login is
  // picked up here. After a cancelled one the form simply stays.
  if (sync::VLSession::session().loggedIn()) {
    dismiss(false);
    onSignedIn_(inviteAction_);
  }
}

void TagCheckInvitesController::sessionDidResume(sync::VLSession& /*session*/) {
  // An unlocked keyring has signed the runner back in while the door was shown: it leads on, as for one who was
  // signed in from the start, to the games, unless the login screens that it opened are in front and end it.
  if (!isShowing() || presentedScreen()) {
    return;
  }
  dismiss(false);
  // With no button tapped there is no choice to pass on, so None becomes FindInvite; a tapped
  // StartNewGame is kept.
  onSignedIn_(inviteAction_ == InviteAction::None ? InviteAction::FindInvite : inviteAction_);
}

void TagCheckInvitesController::viewWillDisappear(bool /*animated*/) {
  ui::dismissKeyboard();
  // Cancelled so that a late answer does not present the login or an alert after the runner has
  // left. The activity view is removed here as well, without relying on a callback.
  invitationRequest_.cancel();
  endLoading();
}

void TagCheckInvitesController::findInviteButtonTapped() {
  ui::dismissKeyboard();
  // Stored before the checks, and read only once the runner is signed in.
  inviteAction_ = InviteAction::FindInvite;
  // Case and outer spaces are dropped for the search only; the field keeps what was typed.
  const QString email = mailTextField_->text().trimmed().toLower();
  if (!account::isValidEmail(email)) {
    showProblem(u"Invalid Email"_s, u"Please enter a valid email address"_s);
    return;
  }
  // Asked after the address check, so a mistyped address is reported first.
  if (sayIfNoGameService()) {
    return;
  }
  invitationRequest_.pullAllInvitesForUserWithEmail(email, *this);
  analytics::trackPageName(u"tag>verify_invite"_s);
}

void TagCheckInvitesController::startNewGameButtonTapped() {
  ui::dismissKeyboard();
  inviteAction_ = InviteAction::StartNewGame;
  // A new game needs no invite, so the login opens directly, without the header and the filled-in
  // address.
  present(std::make_shared<CCLoginNavigationController>(&Routes::shared().settingsController()));
}

void TagCheckInvitesController::endLoading() {
  if (activityView_) {
    // The pointer is emptied before the view is discarded, so calling this again, as several paths
    // do, has no effect.
    std::exchange(activityView_, nullptr)->discard();
  }
}

void TagCheckInvitesController::invitationRequestDidStart(tag::InvitationRequest& /*request*/) {
  endLoading();
  activityView_ = view().add<VLActivityView>({});
  activityView_->setText(localized(u"Checking Invite..."_s));
}

void TagCheckInvitesController::invitationRequestDidFinish(tag::InvitationRequest& request) {
  endLoading();
  // An empty list is a successful answer, not a failure. The form stays, so another address can be
  // tried.
  if (request.challenges().empty()) {
    showProblem(u"No invitations"_s, u"We have found no invitations associated with your email address"_s);
    return;
  }
  const auto login =
      std::make_shared<CCLoginNavigationController>(&Routes::shared().settingsController(), makeInviteFoundHeader());
  // The login starts with the address as typed, trimmed but not in lower case.
  login->setDefaultEmail(mailTextField_->text().trimmed());
  present(login);
}

void TagCheckInvitesController::invitationRequestDidFail(tag::InvitationRequest& /*request*/,
                                                         const net::HTTPError& /*error*/) {
  // The form and its text stay in place, so the search can be repeated with another tap.
  endLoading();
  showProblem(u"Network Error"_s, u"Your request could not go through.  Check your connection and try again."_s);
}

}  // namespace velora::screens
