/*
 * Shows one tag game as a header, grouped player rows and a footer, and rebuilds them from the
 * game record when its retrieval succeeds. viewDidLoad starts the retrieval and works out the game
 * state, which the header, the rows and the sync handling then read. Until the answer comes, the
 * list shows what is already known, or a loading overlay when the record still lacks the results.
 * Alongside this, an unsynced run of the game is sent or announced once the screen has appeared,
 * and a successful sync retrieves the game again.
 */
#include "screens/tag/games/tag_whos_invited_controller.h"

#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/sync_panel_view.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/tag/games/finished_game_header.h"
#include "screens/tag/games/player_row.h"
#include "screens/tag/games/tag_game_info_header_controller.h"
#include "screens/tag/setup/tag_game_type_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/session.h"
#include "services/sync/sync_notifications.h"
#include "ui/dialogs/action_sheet.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using sync::RunSynchronizer;
using Player = model::Ref<model::Participant>;

constexpr double kOthersFooterHeight = 60;
constexpr QColor kBlack{0, 0, 0};
constexpr CellBands kTrailingBands{.top = {theme::kBackground, theme::kBackground},
                                   .bottom = {kBlack, theme::kBackground}};

// Null for empty text, so that the table gets no footer rather than a blank strip. The label fills
// the upper 30 of the 60 points and leaves the other 30 as space below it.
ui::View* makeOthersFooter(const QString& text) {
  if (text.isEmpty()) {
    return nullptr;
  }
  auto* footer = new ui::View;
  footer->setSize({theme::kScreenWidth, kOthersFooterHeight});
  footer->add<ui::Label>({20, 0, 280, 30}, text, theme::boldFont(theme::kCaptionFontSize), theme::kSecondaryText)
      ->setAlignment(Qt::AlignCenter);
  return footer;
}

/// A list of games names who is IT, but has none of the results.
bool lacksResults(const model::Challenge& game) {
  const model::Refs<model::Participant> waiting = game.yetToRun();
  return game.hasItUser() && std::ranges::find(waiting, game.getItUser()) != waiting.end();
}

void discardIfAny(ui::View* view) {
  if (view) {
    view->discard();
  }
}

}  // namespace

TagWhosInvitedController::TagWhosInvitedController(GameRef game)
    : TagGameScreen(std::move(game), localized(u"Who's Invited"_s)) {
  tag::AvatarDownloader::getInstance().addDelegate(*this);
}

void TagWhosInvitedController::viewDidLoad() {
  TagGameScreen::viewDidLoad();
  syncPanel_ = SyncPanelView::addToBottomOf(view());
  retrieveGame();
  setupHeaderView();
}

// Relies on viewDidLoad having set gameState_ and isRetrieving_. The observers are added here,
// ahead of viewDidAppear, so that they are in place when sync() runs.
void TagWhosInvitedController::viewWillAppear(bool animated) {
  TagGameScreen::viewWillAppear(animated);
  if (gameState_ == GameState::HasRun && hasUnsyncedRun()) {
    registerForNotifications();
  }
  // Rows built now would list the player who is IT among those yet to run, so they wait for the
  // answer. A retrieval of a game that already has its results leaves the list in view.
  if (isRetrieving_ && lacksResults(*challenge())) {
    activityView_ = view().add<VLActivityView>({});
    activityView_->setText(localized(u"Loading Results..."_s));
  } else {
    setupCells();
  }
}

void TagWhosInvitedController::viewDidAppear(bool /*animated*/) {
  sync();
}

// Undoes what appearing set up: without removeAll() a second appearance would add each observer
// twice. isRetrieving_ is left alone, so coming back during a retrieval can put the overlay up
// again.
void TagWhosInvitedController::viewWillDisappear(bool animated) {
  TagGameScreen::viewWillDisappear(animated);
  syncObservations_.removeAll();
  syncPanel_->hidePanel();
  removeOverlay();
}

void TagWhosInvitedController::setupHeaderView() {
  // Comes first because makeHeaderView, the title segment and the page name below all depend on
  // it, as does setupCells later.
  gameState_ = stateOfGame(*challenge());
  ui::View* previous = tableView().headerView();
  tableView().setHeaderView(makeHeaderView());
  // The old header is discarded after its replacement is in the table, so the table does not hold
  // a discarded view in between. The footer in setupCells is handled the same way.
  discardIfAny(previous);
  if (gameState_ == GameState::NotRun || challenge()->ignoredState()) {
    removeTitleSegment();
  } else {
    addTitleSegment();
  }
  analytics::trackPageName(gameState_ == GameState::NotRun ? u"tag>invitation_list"_s : u"tag>results"_s);
}

ui::View* TagWhosInvitedController::makeHeaderView() {
  if (gameState_ == GameState::NotRun) {
    return nullptr;
  }
  if (gameState_ == GameState::Ended) {
    return new FinishedGameHeader(*challenge(), [this] { pushGameTypeView(); });
  }
  auto* header = new ui::View;
  header->setSize({theme::kScreenWidth, TagGameInfoHeaderController::kHeight});
  TagGameInfoHeaderController(*header).setupHeaderForChallenge(*challenge());
  return header;
}

void TagWhosInvitedController::setupCells() {
  // Assigned before the sections are set, because configureCellAtIndexPath compares each player
  // with standings_.trailing.
  standings_ = Standings::of(*challenge(), gameState_);
  std::vector<DDSection> groups;
  for (const Standings::Group& group : standings_.groups) {
    groups.push_back({group.title, {}});
    for (const Player& player : group.players) {
      groups.back().rows.push_back(DDRow::withObject(player));
    }
  }
  setSections(std::move(groups));
  ui::View* previous = tableView().footerView();
  tableView().setFooterView(makeOthersFooter(standings_.othersText()));
  discardIfAny(previous);
}

void TagWhosInvitedController::configureCellAtIndexPath(VLCellView& cell, const DDRow& row, ui::IndexPath path) {
  const Player& player = *row.objectAs<Player>();
  configureBackgroundsForCell(cell, row.cellType);
  // Has to follow configureBackgroundsForCell, as it replaces the background chosen there from the
  // row's position.
  if (player == standings_.trailing) {
    cell.setBackgroundView(new VLCellBackgroundView(ui::CellPosition::Single, kTrailingBands));
  }
  showPlayer(cell, heightForRow(tableView(), path), *player, *challenge(), gameState_);
}

void TagWhosInvitedController::pushGameTypeView() {
  // The ended game and the list that led to it are no place to come back to.
  constexpr qsizetype kScreensLeft = 2;
  std::vector<ui::ScreenPtr> screens = navigationStack()->screens();
  // With four screens the first two stay and the new one makes three. With two the difference is
  // 0, and max keeps the root screen. The signed size matters: an unsigned 1 - 2 would wrap to a
  // huge count.
  screens.resize(std::max<qsizetype>(1, std::ssize(screens) - kScreensLeft));
  screens.push_back(std::make_shared<TagGameTypeController>());
  navigationStack()->setScreens(std::move(screens), true);
}

// The new screen is pushed on top, so the user can come back to this game, unlike in
// pushGameTypeView. A button index other than 0 changes nothing.
void TagWhosInvitedController::trashTalkControllerRequestsNewRun() {
  // Named for what it leads to, a new game: its button's own words as its name would be read twice in a row.
  ui::showActionSheet({.otherTitles = {localized(u"Start new run"_s)},
                       .cancelTitle = localized(u"Cancel"_s),
                       .spokenName = localized(u"New Tag game"_s)},
                      lifetime(), [this](int button) {
                        if (button == 0) {
                          push(std::make_shared<TagGameTypeController>());
                        }
                      });
}

bool TagWhosInvitedController::hasUnsyncedRun() const {
  const model::Ref<model::Workout> run = challenge()->workout();
  return run && !run->synced();
}

// Does nothing without an unsynced run, a synchronizer that can sync and a logged-in user. If runs
// are not to be sent automatically, the unsynced run is only announced.
void TagWhosInvitedController::sync() {
  RunSynchronizer& synchronizer = RunSynchronizer::sharedSynchronizer();
  if (!hasUnsyncedRun() || !synchronizer.canSync() || !sync::VLSession::session().loggedIn()) {
    return;
  }
  if (synchronizer.shouldAutoSync()) {
    synchronizer.syncWorkout(challenge()->workout());
  } else {
    synchronizer.notifyRunsUnsynced();
  }
}

void TagWhosInvitedController::registerForNotifications() {
  syncObservations_.add(sync::kVLNotificationSyncStarted, [this] {
    if (RunSynchronizer::sharedSynchronizer().syncInProgress()) {
      syncPanel_->showSyncing();
    }
  });
  syncObservations_.add(sync::kVLNotificationSyncDidComplete, [this](const platform::Notification& notification) {
    // An object attached to the completion means that the sync did not fully succeed. Without one
    // the run has been sent, and the game is retrieved again to bring in its result.
    if (notification.object.has_value()) {
      syncPanel_->showTryAgain();
    } else {
      syncPanel_->showSuccess();
      retrieveGame();
    }
  });
  syncObservations_.add(sync::kVLNotificationSyncDidFail, [this] { syncPanel_->showTryAgain(); });
  syncObservations_.add(sync::kVLNotificationRunsUnsynced, [this] { syncPanel_->showRunsUnsynced(); });
  syncObservations_.add(sync::kVLNotificationDidConnect, [] { RunSynchronizer::sharedSynchronizer().syncRuns(); });
  syncObservations_.add(sync::kVLNotificationDidNotConnect, [this] { syncPanel_->showUnableToConnect(); });
}

void TagWhosInvitedController::retrieveGame() {
  // Set before the request, so that an answer delivered during the call would clear it and not be
  // overruled afterwards.
  isRetrieving_ = true;
  tag::retrieveChallengeInfo(challenge(), *this);
}

void TagWhosInvitedController::endLoading() {
  isRetrieving_ = false;
  removeOverlay();
}

void TagWhosInvitedController::removeOverlay() {
  // The field is null before the view is discarded, so a repeated call, say from endLoading after
  // viewWillDisappear, finds nothing to do.
  discardIfAny(std::exchange(activityView_, nullptr));
}

void TagWhosInvitedController::retrievedInfoAboutChallenge(const GameRef& /*game*/) {
  endLoading();
  // Goes before setupCells, which groups the players by the gameState_ computed here.
  setupHeaderView();
  setupCells();
  refreshComments();
}

void TagWhosInvitedController::challengeNotFound() {
  endLoading();
  leaveMissingGame();
}

// Falls back to the rows of the record at hand, which may have been held back by the overlay. The
// header and gameState_ stay as they were.
void TagWhosInvitedController::connectionError(const net::HTTPError& /*error*/) {
  endLoading();
  setupCells();
}

}  // namespace velora::screens
