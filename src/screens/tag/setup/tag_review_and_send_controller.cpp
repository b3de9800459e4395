/*
 * Builds the review step and carries a tap on the start button through to a posted game.
 * sendButtonPressed checks the connection and the game service, then posts at once or, with a run
 * attached, uploads that run and waits for the synchronizer's notification; both ways meet in
 * post. The answer arrives through the ChallengeDelegate callbacks, which either save the game and
 * leave the screen or end in fail. The phase guards this path, and setPhase is the one place that
 * changes it, along with the sync observers and the activity view that depend on it.
 */
#include "screens/tag/setup/tag_review_and_send_controller.h"

#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/tag/games/tag_game_info_header_controller.h"
#include "screens/tag/games/tag_manager_controller.h"
#include "screens/tag/no_service_alert.h"
#include "screens/tag/setup/game_option_controllers.h"
#include "screens/tag/setup/setup_views.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/sync_notifications.h"
#include "ui/controls/button.h"
#include "ui/shell/navigation_stack.h"
#include "ui/text/keyboard.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Challenge;
using model::Ref;
using platform::localized;
using platform::UserDefaults;

// The frames share one grid. Outer boxes start at 9 and are 302 wide, so they end at 311. The
// option's parts are relative to its row: the title ends at 12 + 170 = 182, where the value
// begins. The note's title starts at 21, which is 9 + 12, in line with the option's title.
constexpr QRectF kOptionFrame{9, 126, 302, 44};
constexpr QRectF kOptionTitleFrame{12, 0, 170, 44};
constexpr QRectF kOptionValueFrame{182, 0, 90, 44};
constexpr QRectF kOptionChevronFrame{276, 0, 18, 44};
constexpr QRectF kNoteTitleFrame{21, 182, 278, 20};
constexpr QRectF kNoteFrame{9, 204, 302, 92};
constexpr QRectF kStartFrame{9, 309, 302, 48};
constexpr qsizetype kLongestNote = 120;
// The list has slid in by then.
constexpr double kRefreshDelaySec = 0.5;

}  // namespace

TagReviewAndSendController::TagReviewAndSendController(Invitees peopleToInvite, Ref<model::Workout> possibleWorkout)
    : Screen(localized(u"Review and Send"_s)),
      peopleToInvite_(std::move(peopleToInvite)),
      possibleWorkout_(std::move(possibleWorkout)),
      type_(static_cast<model::VLTagMode>(UserDefaults::standard().integer(model::kUDTagGameMode))) {
  setBackTitle(localized(u"Back"_s));
}

void TagReviewAndSendController::viewDidLoad() {
  // Settings outlast the screen, so both options are put back to their starting values here;
  // otherwise the choice made for an earlier game would carry over into this one. It happens once
  // per screen, so coming back from the option's own screen keeps what was chosen there.
  UserDefaults::standard().set(model::kUDBlindTagGame, 1);
  if (isLastToRun()) {
    UserDefaults::standard().set(model::kUDMinimumDistance, 0.0);
  }
  scrollView_ = view().add<ui::ScrollView>(view().bounds());
  scrollView_->setAutoresizing(ui::Flexible::Size);
  scrollView_->setContentSize(view().bounds().size());
  TagGameInfoHeaderController(*scrollView_->content()).setupHeaderForReview(type_);
  addOptionRow();
  addNote();
  scrollView_->content()
      ->add<ui::Button>(kStartFrame, localized(u"Invite Friends"_s), ui::ButtonStyle::Primary,
                        [this] { sendButtonPressed(); })
      ->setObjectName(u"startGameButton"_s);
  analytics::trackPageName(u"tag_setup>review"_s);
}

// One row serves both kinds of game: type_ decides its title, its object name and, in
// optionPressed, the screen it opens. The value label stays blank until viewWillAppear fills it.
void TagReviewAndSendController::addOptionRow() {
  const QString title = localized(isLastToRun() ? u"Minimum Distance"_s : u"Blind Challenge"_s);
  auto* row = scrollView_->content()->add<ui::Button>(kOptionFrame, QString(), ui::ButtonStyle::Normal,
                                                      [this] { optionPressed(); });
  row->setObjectName(isLastToRun() ? u"minimumDistanceView"_s : u"blindSwitchView"_s);
  row->setAccessibleName(title);
  row->add<ui::Label>(kOptionTitleFrame, title, theme::mediumFont())->setShrinksToFit(theme::kCaptionFontSize);
  optionValue_ = row->add<ui::Label>(kOptionValueFrame, QString(), theme::font(), theme::kSecondaryText);
  optionValue_->setAlignment(Qt::AlignRight);
  optionValue_->setShrinksToFit(theme::kCaptionFontSize);
  row->add<ui::ImageView>(kOptionChevronFrame, ui::Image::named(u"gray-chevron"_s), ui::ContentMode::Center);
}

void TagReviewAndSendController::addNote() {
  ui::View& content = *scrollView_->content();
  const QString title = localized(u"ADD A NOTE"_s);
  content.add<ui::Label>(kNoteTitleFrame, title, theme::boldFont(theme::kCaptionFontSize), theme::kSecondaryText);
  noteTextView_ = content.add<PlaceholderTextView>(kNoteFrame);
  noteTextView_->setObjectName(u"noteTextView"_s);
  noteTextView_->setAccessibleName(title);
  noteTextView_->setFont(theme::font(theme::kDetailFontSize));
  noteTextView_->setBackgroundColor(theme::kSurface);
  noteTextView_->setCornerRadius(theme::kCornerRadius);
  noteTextView_->onChange = [this] {
    // size() counts UTF-16 units, and many emoji take two. With 119 letters and such an emoji the
    // text is 121 long, and a plain cut at 120 would fall inside the emoji.
    if (noteTextView_->text().size() > kLongestNote) {
      noteTextView_->setText(platform::leftWholeCharacters(noteTextView_->text(), kLongestNote));
    }
  };
  noteTextView_->onBeginEditing = [this] {
    // The inset adds room below the content as high as the keyboard; without it the scroll view
    // could not move far enough to bring the note above the keys, so it has to come before the
    // scrolling.
    scrollView_->setContentInset({0, 0, 0, ui::keyboardHeight()});
    ui::scrollIntoView(*noteTextView_);
  };
  noteTextView_->onEndEditing = [this] {
    scrollView_->setContentInset({});
    scrollView_->setContentOffset({}, true);
  };
}

void TagReviewAndSendController::viewWillAppear(bool /*animated*/) {
  // Read anew on every appearance, so that a value changed on the option's screen shows after the
  // return. It relies on viewDidLoad having made the label.
  optionValue_->setText(isLastToRun() ? TagMinimumDistanceModeInfoController().currentValueString()
                                      : TagBlindModeInfoController().currentValueString());
}

void TagReviewAndSendController::viewWillDisappear(bool /*animated*/) {
  // Leaving during the upload gives up the game: setPhase drops the observers, so the end of the
  // upload no longer leads to post. The upload itself is not stopped here. Once the phase is
  // Posting nothing is given up, and the answer is still handled.
  if (phase_ == Phase::UploadingRun) {
    setPhase(Phase::Editing);
  }
}

void TagReviewAndSendController::optionPressed() {
  if (isLastToRun()) {
    present(std::make_shared<TagMinimumDistanceModeInfoController>());
    analytics::trackPageName(u"tag>run_setup>min_dist_set"_s);
  } else if (ui::NavigationStack* stack = navigationStack()) {
    stack->push(std::make_shared<TagBlindModeInfoController>());
  }
}

void TagReviewAndSendController::setPhase(Phase phase) {
  phase_ = phase;
  // Every change of phase drops the observers, so they have to be added after the call. This also
  // keeps a second notification from posting the game twice.
  syncObservations_.removeAll();
  // Going from UploadingRun to Posting meets neither branch, so one activity view stays up through
  // both. The pointer is cleared as the view is discarded, which lets the next attempt make a new
  // one.
  if (phase == Phase::Editing && activityView_) {
    std::exchange(activityView_, nullptr)->discard();
  } else if (phase != Phase::Editing && !activityView_) {
    activityView_ = view().add<VLActivityView>({});
    activityView_->setText(localized(u"Starting Game"_s));
  }
}

void TagReviewAndSendController::sendButtonPressed() {
  // A second tap while a run is uploading or a game is being posted is ignored; it would start
  // another game.
  if (phase_ != Phase::Editing) {
    return;
  }
  if (!remote::hasConnectivity()) {
    showSetupAlert(u"Not Connected"_s, u"You must be connected to the Internet to complete your last request."_s);
    return;
  }
  // Or the run's upload and the post would each fail, and the alert would offer another try that fails as well.
  if (sayIfNoGameService()) {
    return;
  }
  noteTextView_->endEditing();
  if (possibleWorkout_) {
    syncAttachedWorkoutBeforePostingChallenge();
  } else {
    post();
  }
  analytics::trackPageName(u"tag_setup>start_game"_s,
                           NewGame::fromSettings(peopleToInvite_, noteTextView_->text()).trackedProps());
}

void TagReviewAndSendController::syncAttachedWorkoutBeforePostingChallenge() {
  // The order matters: setPhase clears the observers, so it goes first, and both observers must be
  // in place before the upload starts, or an early end could pass unnoticed.
  setPhase(Phase::UploadingRun);
  syncObservations_.add(sync::kVLNotificationSyncDidComplete, [this] { syncDidEnd(); });
  syncObservations_.add(sync::kVLNotificationSyncDidFail, [this] { syncDidEnd(); });
  sync::RunSynchronizer::sharedSynchronizer().syncWorkout(possibleWorkout_);
}

// An upload may fail over another run, so all that counts is whether the service has this one.
void TagReviewAndSendController::syncDidEnd() {
  // Success and failure are judged alike. A failure notice with serviceID at 57 still posts the
  // game, while a completion with serviceID at 0 goes to fail.
  if (!possibleWorkout_->isDeleted() && possibleWorkout_->serviceID > 0) {
    post();
  } else {
    fail();
  }
}

void TagReviewAndSendController::post() {
  setPhase(Phase::Posting);
  const Ref<Challenge> game = NewGame::fromSettings(peopleToInvite_, noteTextView_->text()).makeChallenge();
  // The run is lent to the game just for the call to postChallenge and taken off again below.
  // Without an attached run both assignments leave it null.
  game->workout = possibleWorkout_;
  tag::postChallenge(game, *this);
  // Until the service has agreed, the run stays free for other games.
  game->workout = nullptr;
}

void TagReviewAndSendController::postedNewChallengeSuccessfully(const Ref<Challenge>& game) {
  if (const auto owner = model::Participant::getParticipantWithChallenge(game, model::Person::currentUser())) {
    owner->isOwner = true;
  }
  // With the service's consent the run is attached for good. It must be set before
  // fillDataFromWorkout, which draws on it, and both must precede the save to be stored.
  game->workout = possibleWorkout_;
  // Or the lists would ask the owner for a run until the game is next fetched.
  game->fillDataFromWorkout();
  Challenge::save();
  setPhase(Phase::Editing);
  leaveForGame(game);
}

void TagReviewAndSendController::connectionError(const net::HTTPError& /*error*/) {
  fail();
}

void TagReviewAndSendController::fail() {
  // Back in Editing the start button works again. The invitees, the note and the option are
  // untouched, so another tap repeats the whole path, including the upload step for an attached
  // run.
  setPhase(Phase::Editing);
  showSetupAlert(u"Connection Error"_s, u"Try Again?"_s);
}

void TagReviewAndSendController::leaveForGame(const Ref<Challenge>& game) {
  ui::NavigationStack* stack = navigationStack();
  if (!stack) {
    return;
  }
  // Index 0 is the root, so index 1 is the screen that was pushed onto it; with a single screen on
  // the stack there is none.
  ui::Screen* second = stack->screens().size() > 1 ? stack->screens()[1].get() : nullptr;
  // typeid asks for exactly this class, which makes the static_cast below valid; a derived class
  // would lead to the root instead. A game with a run attached also returns to the root.
  if (possibleWorkout_ || !second || typeid(*second) != typeid(TagManagerController)) {
    stack->popToRoot();
    return;
  }
  auto& list = static_cast<TagManagerController&>(*second);
  if (isLastToRun()) {
    list.refreshChallengesAfter(kRefreshDelaySec);
    stack->popTo(list);
  } else {
    // Popped without animation, because the game's own screen is pushed right after and that is
    // the one transition to be seen.
    stack->popTo(list, false);
    list.pushSingleChallenge(game);
  }
}

}  // namespace velora::screens
