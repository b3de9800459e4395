/*
 * Takes one line of text and turns it into an invitee. The return key and the button both lead to
 * done(), which passes an address on at once, rejects blank text and looks up the rest as a user
 * name. A lookup puts up an overlay and ends in retrievedUserID or findByUsernameRequestError,
 * both of which remove it first. A usable result goes to the delegate; the other outcomes show an
 * alert and leave the screen open.
 */
#include "screens/tag/setup/email_field_controller.h"

#include <QRegularExpression>

#include "model/records/person.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/tag/no_service_alert.h"
#include "screens/tag/setup/invitees.h"
#include "screens/tag/setup/setup_views.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Person;
using platform::localized;

constexpr QRectF kPromptFrame{12, 16, 296, 30};
constexpr QRectF kFieldFrame{12, 54, 296, 44};
constexpr QRectF kButtonFrame{12, 112, 296, 48};

void cantInviteSelfAlert() {
  showSetupAlert(u"Oops!"_s, u"Sorry. You can't invite yourself. Search for a friend."_s);
}

void nobodyFoundAlert() {
  showSetupAlert(u"Oops!"_s, u"The username or email you entered is invalid. Try again."_s);
}

}  // namespace

EmailFieldController::EmailFieldController(EmailFieldControllerDelegate& delegate)
    : Screen(localized(u"Search"_s)), delegate_(&delegate) {}

bool EmailFieldController::isValidMail(const QString& text) {
  static const QRegularExpression kAddress(uR"(.+\@.+\..{2,4})"_s);
  return text.contains(kAddress);
}

void EmailFieldController::viewDidLoad() {
  const QString prompt = localized(u"Enter your Friend's Username or Email"_s);
  auto* label = view().add<ui::Label>(kPromptFrame, prompt, theme::boldFont());
  label->setObjectName(u"enterFriendMail"_s);
  label->setAlignment(Qt::AlignCenter);
  label->setShrinksToFit(theme::kCaptionFontSize);

  emailTextField_ = view().add<ui::TextField>(kFieldFrame);
  emailTextField_->setObjectName(u"emailTextField"_s);
  emailTextField_->setAccessibleName(prompt);
  emailTextField_->setKeyboardType(ui::KeyboardType::Email);
  emailTextField_->setShowsClearButton(true);
  emailTextField_->onReturn = [this] {
    emailTextField_->endEditing();
    done();
  };

  view()
      .add<ui::Button>(kButtonFrame, localized(u"Add to Game"_s), ui::ButtonStyle::Primary, [this] { done(); })
      ->setObjectName(u"addToGameButton"_s);
  analytics::trackPageName(u"tag_setup>invite>selector>email"_s);
}

void EmailFieldController::viewDidAppear(bool /*animated*/) {
  emailTextField_->beginEditing();
}

void EmailFieldController::viewWillDisappear(bool /*animated*/) {
  emailTextField_->endEditing();
}

void EmailFieldController::done() {
  const QString text = emailTextField_->text();
  if (isValidMail(text)) {
    completeWithAddress(text);
  } else if (text.trimmed().isEmpty()) {
    nobodyFoundAlert();
  } else {
    searchForName(text);
  }
}

void EmailFieldController::completeWithAddress(const QString& address) {
  const auto user = Person::currentUser();
  if (user && user->email == sanitizeEmail(address)) {
    cantInviteSelfAlert();
  } else if (address.contains(u',')) {
    // Commas separate the players in the post, so this would be several people under one entry.
    nobodyFoundAlert();
  } else if (delegate_) {
    delegate_->didCompleteWithEmailAddress(address);
  }
}

void EmailFieldController::searchForName(const QString& name) {
  // Asked before the overlay goes up, since without a request no answer would come to take it
  // down.
  if (sayIfNoGameService()) {
    return;
  }
  // A search begun while the overlay is still up reuses it, so there is a single view for
  // endSearch to discard.
  if (!activityView_) {
    activityView_ = view().add<VLActivityView>({});
    activityView_->setText(localized(u"Searching For Users..."_s));
  }
  request_.sendRequest(name);
}

void EmailFieldController::endSearch() {
  std::exchange(activityView_, nullptr)->discard();
}

void EmailFieldController::retrievedUserID(const std::optional<QString>& userID) {
  endSearch();
  const auto user = Person::currentUser();
  if (!userID) {
    // The answer carries the ID as text while the user record holds a number, hence the
    // conversion.
    nobodyFoundAlert();
  } else if (user && user->userID == userID->toLongLong()) {
    cantInviteSelfAlert();
  } else if (delegate_ && navigationStack()) {
    // An answer that arrives after the screen has left its navigation stack is not reported. The
    // name comes from the request, so it belongs to the ID even if the field has been edited
    // since.
    delegate_->didCompleteWithUsername(request_.screenName(), *userID);
  }
}

void EmailFieldController::findByUsernameRequestError() {
  endSearch();
  showSetupAlert(u"Oops!"_s, u"Your request could not go through.  Check your connection and try again."_s);
}

}  // namespace velora::screens
