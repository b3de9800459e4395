/*
 * Shows one game with its header, a row for the invited players and a button to take part. On
 * loading it asks the service for the game, while the copy at hand is already shown; the answer
 * redraws the screen, or closes it if the game is gone. showGame reads everything from challenge()
 * and can run as often as needed. The button has two paths: with a finished run set beforehand it
 * hands that run in, and otherwise it opens the workout setup for the game.
 */
#include "screens/tag/games/tag_single_challenge_view_controller.h"

#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "screens/tag/games/tag_whos_invited_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/sync_notifications.h"
#include "ui/controls/button.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kFooterHeight = 100;
constexpr QRectF kAcceptFrame{9, 10, 302, 54};

}  // namespace

TagSingleChallengeViewController::TagSingleChallengeViewController(GameRef game) : TagGameScreen(std::move(game)) {}

void TagSingleChallengeViewController::showCancelButton() {
  navigationBar().setLeftItem(ui::BarItem::cancel([this] { cancelGame(); }));
}

void TagSingleChallengeViewController::viewDidLoad() {
  TagGameScreen::viewDidLoad();
  // The table is a single row between a header and a footer, so there is nothing to scroll to.
  tableView().setScrollEnabled(false);

  auto* header = new ui::View;
  header->setSize({theme::kScreenWidth, TagGameInfoHeaderController::kHeight});
  // The header builds its views when it is constructed and needs its parent for that, hence the
  // optional. It must be filled here, before viewWillAppear, as showGame uses it unchecked.
  infoHeaderViewController_.emplace(*header);
  tableView().setHeaderView(header);

  auto* footer = new ui::View;
  footer->setSize({theme::kScreenWidth, kFooterHeight});
  // The title stays empty until showGame knows the state of the game.
  acceptGameButton_ = footer->add<ui::Button>(kAcceptFrame, QString(), ui::ButtonStyle::Go, [this] { accept(); });
  acceptGameButton_->setObjectName(u"acceptGameButton"_s);
  tableView().setFooterView(footer);

  tag::ChallengeRequest::sharedChallengeRequest().queryForSingleChallenge(QString::number(challenge()->serviceID()),
                                                                          *this);
  // Each of the three answers, found, not found and failed, switches this off again.
  loading_.setOn(true);
}

void TagSingleChallengeViewController::viewWillAppear(bool animated) {
  TagGameScreen::viewWillAppear(animated);
  showGame();
  analytics::trackPageName(u"tag>game_detail"_s);
}

void TagSingleChallengeViewController::showGame() {
  addTitleSegment();
  infoHeaderViewController_->setupHeaderForChallenge(*challenge());
  const auto whosInvited = [this] { return std::make_shared<TagWhosInvitedController>(challenge()); };
  const auto players = static_cast<int>(challenge()->participants.size());
  // The row holds the bare number, which stringForValue turns into text, so 3 players read "3
  // Friends". The list of players is made only when the row is opened.
  setSections({{localized(u"Who's Invited"_s), {DDRow::withValue(players, whosInvited)}}});

  const bool hasStarted = !isStartPending(*challenge());
  acceptGameButton_->setTitle(hasStarted ? acceptTitle() : localized(u"Game has not started"_s));
  acceptGameButton_->setButtonStyle(hasStarted ? ui::ButtonStyle::Go : ui::ButtonStyle::Normal);
  // A pending game cannot be accepted, and the button then serves as a notice that says why.
  acceptGameButton_->setEnabled(hasStarted);
}

QString TagSingleChallengeViewController::acceptTitle() const {
  // A run at hand goes before ownership: even the owner is offered to use it rather than to start
  // another.
  if (workout_) {
    return localized(u"Use This Run"_s);
  }
  return localized(challenge()->currentUserIsOwner() ? u"Start Your Run"_s : u"Accept by Running"_s);
}

QString TagSingleChallengeViewController::stringForValue(const platform::Value& value) const {
  return platform::stringWithFormat(u"%d %@"_s, value.toInt(),
                                    localized(value.toInt() < 2 ? u"Friend"_s : u"Friends"_s));
}

void TagSingleChallengeViewController::accept() {
  if (!workout_) {
    // Nothing is stored on this path. The game goes along to the workout setup.
    push(Routes::shared().makeWorkoutsController(challenge()));
    analytics::trackPageName(u"tag>run_setup"_s);
    return;
  }
  // The run is tied to the game and saved before the sync is asked for.
  challenge()->workout = workout_;
  challenge()->save();
  navigationStack()->popToRoot();
  platform::NotificationCenter::defaultCenter().post(sync::kVLNotificationRunNeedsSync);
  sync::RunSynchronizer::sharedSynchronizer().syncWorkout(workout_);
}

void TagSingleChallengeViewController::cancelGame() {
  navigationStack()->pop();
  // A run made for the game since this screen opened stays the user's result.
  if (!challenge()->currentUserHasRun()) {
    challenge()->workout = nullptr;
  }
}

void TagSingleChallengeViewController::didGetSingleChallenge(const GameRef& /*game*/) {
  loading_.setOn(false);
  // The parameter is not needed, as the screen draws from challenge() again. The comments are
  // updated separately because showGame does not touch them.
  showGame();
  refreshComments();
}

void TagSingleChallengeViewController::challengeNotFound() {
  loading_.setOn(false);
  leaveMissingGame();
}

}  // namespace velora::screens
