/*
 * Keeps a sync panel at the bottom of a navigation stack in step with the synchronizer and the
 * session. Events carry no state to the panel: showStanding() works it out afresh from the shared
 * objects whenever it is called. What is remembered between events is couldNotConnect_, which
 * tells a failed connection from other errors.
 */
#include "screens/account/ruzuder_controller.h"

#include "screens/account/sync_panel_view.h"

namespace velora::screens {

using sync::RunSynchronizer;
using sync::VLSession;

RuzuderController::RuzuderController(ui::ScreenPtr root) : NavigationStack(std::move(root)) {}

SyncPanelView& RuzuderController::syncPanel() {
  // Loads the view, and with it the panel, which is null until viewDidLoad() has run.
  view();
  return *syncPanel_;
}

void RuzuderController::viewDidLoad() {
  NavigationStack::viewDidLoad();
  syncPanel_ = SyncPanelView::addToBottomOf(view());
  syncPanel_->onStateChange = [this] { setBottomInset(syncPanel_->isHidden() ? 0 : SyncPanelView::kHeight); };

  observations_.add(sync::kVLNotificationSyncStarted, [this] {
    couldNotConnect_ = false;
    showStanding();
  });
  // Just notes the cause: the panel changes at the next showStanding(), and the next sync to start
  // clears the note.
  observations_.add(sync::kVLNotificationDidNotConnect, [this] { couldNotConnect_ = true; });
  observations_.add(sync::kVLNotificationSyncDidFail, [this] { showStanding(); });
  observations_.add(sync::kVLNotificationRunsUnsynced, [this] { showStanding(); });
  observations_.add(sync::kVLNotificationSyncDidComplete, [this] {
    // Success comes first: showStanding() leaves that state alone when nothing is wrong or
    // waiting, and replaces it if runs remain.
    syncPanel_->showSuccess();
    showStanding();
  });
  VLSession::sessionWithDelegate(*this);
  model::managedObjectContext().addObserver(*this);
}

void RuzuderController::viewWillAppear(bool animated) {
  NavigationStack::viewWillAppear(animated);
  RunSynchronizer& synchronizer = RunSynchronizer::sharedSynchronizer();
  if (VLSession::session().loggedIn() && synchronizer.shouldAutoSync() && synchronizer.canSync() &&
      synchronizer.hasRunsToSync()) {
    synchronizer.syncRuns();
  }
  showStanding();
}

void RuzuderController::sessionDidLogin(VLSession& /*session*/) {
  showStanding();
}

void RuzuderController::sessionDidResume(VLSession& /*session*/) {
  showStanding();
}

void RuzuderController::sessionDidNotLogin(VLSession& /*session*/) {
  showStanding();
}

void RuzuderController::sessionDidLogout(VLSession& /*session*/) {
  showStanding();
}

void RuzuderController::objectsDidChange() {
  if (isShowing()) {
    showStanding();
  }
}

// The order of the cases decides. A sync in progress goes before an old error, and the error cases
// need a signed-in session: logged out with an error and two runs waiting, showLoggedOut() is
// chosen.
void RuzuderController::showStanding() {
  const RunSynchronizer& synchronizer = RunSynchronizer::sharedSynchronizer();
  const bool loggedIn = VLSession::session().loggedIn();
  if (synchronizer.syncInProgress()) {
    syncPanel_->showSyncing();
  } else if (loggedIn && synchronizer.lastError() && couldNotConnect_) {
    syncPanel_->showUnableToConnect();
  } else if (loggedIn && synchronizer.lastError()) {
    syncPanel_->showTryAgain();
  } else if (synchronizer.hasRunsToSync() && loggedIn) {
    syncPanel_->showRunsUnsynced();
  } else if (synchronizer.hasRunsToSync()) {
    syncPanel_->showLoggedOut();
  } else if (syncPanel_->state() != SyncPanelView::State::Success) {
    syncPanel_->hidePanel();
  }
}

}  // namespace velora::screens
