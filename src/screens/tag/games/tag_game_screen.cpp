/*
 * Joins a game's table and its comments in one screen, with a segmented control in the navigation
 * bar to switch between them. The comments have their own controller, adopted on loading, whose
 * view lies hidden over the table until its segment is chosen. Subclasses call addTitleSegment
 * when the game is shown or has changed, refreshComments after it has been read anew, and
 * leaveMissingGame when the service no longer knows it.
 */
#include "screens/tag/games/tag_game_screen.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/tag_trash_talk_view_controller.h"
#include "ui/controls/segmented_control.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_stack.h"
#include "ui/text/keyboard.h"

namespace velora::screens {
namespace {

using platform::localized;

// The values are the segments' positions, so they must keep the order of the titles given to the
// control in addTitleSegment.
enum Segment { GameInfo, Comments };

constexpr QSizeF kSegmentsSize{190, 30};
constexpr double kSectionHeaderHeight = 28;

QString commentsTitle(const model::Challenge& game) {
  // With 7 messages of which 5 were there before, the title is "Comments (2)". Without an old
  // count all 7 are unread, and a difference of zero or less shows no number.
  const int unread = game.challengeMessageCount() - game.oldChallengeMessageCount.value_or(0);
  const QString title = localized(u"Comments"_s);
  return unread > 0 ? platform::stringWithFormat(u"%@ (%d)"_s, title, unread) : title;
}

}  // namespace

void showChallengeNotFound() {
  ui::showAlert({localized(u"Challenge not found"_s),
                 localized(u"Sorry, this challenge could not be located in the system."_s), localized(u"Dismiss"_s)});
}

TagGameScreen::TagGameScreen(GameRef game, const QString& title)
    : ArrayTableController(title, kVLTableStyleMedium),
      challenge_(std::move(game)),
      trashTalkController_(std::make_shared<TagTrashTalkViewController>(challenge_)) {}

void TagGameScreen::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  adopt(*trashTalkController_);
  ui::View& comments = trashTalkController_->view();
  comments.setFrame(view().bounds());
  comments.setAutoresizing(ui::Flexible::Size);
  comments.hide();
  view().addSubview(&comments);
}

void TagGameScreen::viewWillAppear(bool animated) {
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->setNavigationBarHidden(false, animated);
  }
}

void TagGameScreen::viewWillDisappear(bool /*animated*/) {
  ui::dismissKeyboard();
}

std::unique_ptr<ui::View> TagGameScreen::viewForHeader(ui::TableView& /*table*/, int section) {
  const QString& title = sections()[section].title;
  // A section without a title gets no header at all, rather than an empty strip.
  return title.isEmpty() ? nullptr : makeGameSectionHeader(title, kSectionHeaderHeight);
}

void TagGameScreen::addTitleSegment() {
  // Repeated calls keep the control, and with it the chosen segment, and only renew the title.
  if (!segmentedControl_) {
    segmentedControl_ = new ui::SegmentedControl({localized(u"Game info"_s), localized(u"Comments"_s)},
                                                 [this](int index) { segmentedControlChanged(index); });
    segmentedControl_->setSize(kSegmentsSize);
    navigationBar().setTitleView(segmentedControl_);
  }
  // Comments that are on the screen count as seen, and must be marked before the unread number is
  // worked out below.
  if (segmentedControl_->selectedIndex() == Comments) {
    trashTalkController_->markCommentsSeen();
  }
  segmentedControl_->setTitle(Comments, commentsTitle(*challenge_));
}

void TagGameScreen::removeTitleSegment() {
  if (segmentedControl_) {
    // Without the segments there would be no way back from the comments, so the table is brought
    // to the front first.
    segmentedControlChanged(GameInfo);
    segmentedControl_ = nullptr;
    navigationBar().setTitleView(nullptr);
  }
}

void TagGameScreen::segmentedControlChanged(int index) {
  trashTalkController_->view().setVisible(index == Comments);
  tableView().setVisible(index == GameInfo);
  if (index == Comments) {
    // The comments are a part of this screen and not one of their own on the stack, so their
    // appearance is reported by hand.
    trashTalkController_->viewWillAppear(true);
    segmentedControl_->setTitle(Comments, localized(u"Comments"_s));
  } else {
    ui::dismissKeyboard();
  }
}

void TagGameScreen::trashScreenButtonPressed() {
  if (segmentedControl_) {
    segmentedControl_->setSelectedIndex(Comments);
    // Called directly so that the comments are visible before the writing begins.
    segmentedControlChanged(Comments);
    trashTalkController_->beginWriting();
  }
}

void TagGameScreen::refreshComments() {
  trashTalkController_->gameDidChange();
}

void TagGameScreen::leaveMissingGame() {
  ui::NavigationStack* stack = navigationStack();
  if (!stack) {
    return;
  }
  // If another screen is in front, the game is removed without an alert or an animation.
  if (isShowing()) {
    showChallengeNotFound();
  }
  std::vector<ui::ScreenPtr> screens = stack->screens();
  // The screen may lie anywhere in the stack, so it is taken out by identity rather than popped,
  // which leaves the screens above it in place.
  std::erase(screens, shared_from_this());
  stack->setScreens(std::move(screens), isShowing());
}

}  // namespace velora::screens
