/*
 * Drives what the history lists have in common, while subclasses supply the rows through
 * reloadRows and workoutWasDeleted. Appearing or switching segment first reloads the rows, then
 * brings the controls into line with them. Three updaters derive the controls from current state:
 * updateView from the store and the sync, updateHeaderAndFooter from the account and the segment,
 * and updateEditButton from the table. Deletion runs through deleteWorkout, which may stop to ask
 * and is called again after a "Yes".
 */
#include "screens/history/list/history_list_controller.h"

#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/history/list/history_empty_view.h"
#include "screens/history/summary/run_summary_controller.h"
#include "screens/routes.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_synchronizer.h"
#include "ui/controls/label.h"
#include "ui/controls/segmented_control.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Workout;
using platform::localized;
using platform::UserDefaults;

// Position of "Records" in the titles given to the segmented control in viewDidLoad; the two must
// stay in step.
constexpr int kRecordsSegment = 1;
// These two are positions in the alert's otherTitles, so the order there must match.
constexpr int kYesButton = 0;
constexpr int kNoButton = 1;
// Just short of a refresh: enough to show a newcomer that the list can be pulled.
constexpr QPointF kPullHintOffset{0, -50};

bool loggedIn() {
  return sync::VLSession::session().loggedIn();
}

ui::View* addRecordsFooter(ui::View& owner) {
  ui::View* footer = owner.add({0, 0, theme::kScreenWidth, 60});
  footer->setObjectName(u"footerView"_s);
  footer->setBackgroundColor(theme::kRaisedSurface);
  footer->hide();
  auto* label = footer->add<ui::Label>(
      {20, 0, 280, 60}, localized(u"My Records only includes runs saved to the Velora app."_s), theme::boldFont(13));
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(3);
  return footer;
}

}  // namespace

HistoryListController::HistoryListController() : RefreshableTableController(localized(u"History"_s)) {
  setBackTitle(localized(u"Back"_s));
}

bool HistoryListController::showsRecords() const {
  // Before viewDidLoad has made the control, the answer is false and the list counts as showing
  // runs.
  return segmentControl_ && segmentControl_->selectedIndex() == kRecordsSegment;
}

void HistoryListController::viewDidLoad() {
  RefreshableTableController::viewDidLoad();
  tableView().setSeparatorColor(theme::kClear);
  footerView_ = addRecordsFooter(view());
  emptyView_ = view().add<HistoryEmptyView>(view().bounds());
  emptyView_->setAutoresizing(ui::Flexible::Size);

  segmentControl_ = new ui::SegmentedControl({localized(u"History"_s), localized(u"Records"_s)},
                                             [this](int /*index*/) { segmentValueChanged(); });
  segmentControl_->setObjectName(u"segmentControl"_s);
  segmentControl_->setSize({160, 30});
  navigationBar().setTitleView(segmentControl_);

  // Failure is observed as well as success, or the pull would go on after a failed sync.
  // updateView then lets an empty list change from the spinner to the invitation.
  for (const auto name : {sync::kVLNotificationServerSyncDidComplete, sync::kVLNotificationServerSyncDidFail}) {
    pullObservations_.add(name, [this] {
      stopLoading();
      updateView();
    });
  }
  // Comes after the controls are made, since the session's callbacks lead to
  // updateHeaderAndFooter, which uses them.
  sync::VLSession::sessionWithDelegate(*this);
}

void HistoryListController::accountChanged() {
  // The account may change before the view is loaded; viewWillAppear brings the header and footer
  // up to date later.
  if (isViewLoaded()) {
    updateHeaderAndFooter();
  }
}

void HistoryListController::viewWillAppear(bool /*animated*/) {
  reloadRows();
  updateView();
  updateHeaderAndFooter();
  // Relies on updateHeaderAndFooter just above, which decides whether pulling is enabled. The hint
  // returns at each appearance until refresh has set the flag.
  if (pullRefreshEnabled() && !UserDefaults::standard().boolean(model::kUDPullToRefreshUsed)) {
    tableView().setContentOffset(kPullHintOffset);
  }
}

void HistoryListController::viewWillDisappear(bool /*animated*/) {
  setEditing(false, false);
}

void HistoryListController::refresh() {
  UserDefaults::standard().set(model::kUDPullToRefreshUsed, true);
  sync::RunSynchronizer::sharedSynchronizer().syncRunsFromServer();
}

void HistoryListController::segmentValueChanged() {
  // The row callbacks follow the segment at once, so the rows must be reloaded before the table is
  // touched in other ways.
  reloadRows();
  setEditing(false, false);
  updateHeaderAndFooter();
  tableView().setContentOffset({0, 0});
  trackCurrentPage();
}

void HistoryListController::trackCurrentPage() const {
  analytics::trackPageName(showsRecords() ? u"records"_s : u"history"_s);
}

void HistoryListController::updateView() {
  const bool isEmpty = Workout::count() == 0;
  if (isEmpty) {
    tableView().setEditing(false, false);
  }
  tableView().setVisible(!isEmpty);
  emptyView_->setVisible(isEmpty);
  emptyView_->setWaiting(isEmpty && sync::RunSynchronizer::sharedSynchronizer().serverSyncInProgress());
  // Comes last because the button depends on the table's visibility and editing state, both
  // settled above.
  updateEditButton();
}

void HistoryListController::updateHeaderAndFooter() {
  // Pulling needs an account and the list of runs. The footer is for the opposite account state: a
  // signed-out runner looking at records.
  setPullRefreshEnabled(loggedIn() && !showsRecords());
  tableView().setFooterView(showsRecords() && !loggedIn() ? footerView_ : nullptr);
}

void HistoryListController::setEditing(bool editing, bool animated) {
  tableView().setEditing(editing, animated);
  updateEditButton();
}

void HistoryListController::updateEditButton() {
  // There is nothing to edit among records, which cannot be deleted, or while the empty view
  // replaces the table.
  if (showsRecords() || tableView().isHidden()) {
    navigationBar().setLeftItem(std::nullopt);
  } else if (tableView().isEditing()) {
    navigationBar().setLeftItem(ui::BarItem::done([this] { setEditing(false, true); }));
  } else {
    navigationBar().setLeftItem(
        ui::BarItem{localized(u"Edit"_s), [this] { setEditing(true, true); }, ui::BarItem::Role::Plain, {}});
  }
}

void HistoryListController::openWorkout(Run run) {
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->push(RunSummaryController::controllerWithWorkout(std::move(run)));
  }
}

void HistoryListController::openRecord(PersonalRecord record) {
  if (record.canOpen()) {
    // The run is copied, not moved, out of the record, which is still asked for its page name
    // afterwards.
    openWorkout(record.workout);
    analytics::trackPageName(record.pageName());
  }
}

void HistoryListController::deleteWorkout(Run run) {
  // Checked on the second call too: the run may have been deleted while the question was open.
  if (!run || run->isDeleted()) {
    return;
  }
  // A signed-in runner's first deletion ends here with the question. "Yes" sets the flag and calls
  // this method again, which then passes this test.
  if (loggedIn() && !UserDefaults::standard().boolean(model::kUDUserShownDeletionWarningAndDeletedRun)) {
    displayRunDeletionAlert(run);
    return;
  }
  // The service is told before the local object is deleted, while its service ID can still be
  // read.
  if (run->synced() && remote::hasConnectivity()) {
    Workout::deleteWorkoutFromServer(run->serviceID());
  }
  run->deleteObject();
  Workout::save();
  // Told after the save, so a subclass that rereads the store no longer finds the run. The shared
  // pointer keeps the object alive for the comparison.
  workoutWasDeleted(run);
  updateView();
  Routes::shared().updateBadges();
  analytics::trackPageName(u"history>delete"_s);
}

void HistoryListController::displayRunDeletionAlert(const Run& run) {
  // "No" is the way out, for Escape and Return alike: a key pressed by habit must not delete a run for good.
  const ui::Alert warning{.message = localized(u"Deleting runs in the Velora App will also permanently delete them "
                                               "from the Velora web site. Do you want to proceed?"_s),
                          .otherTitles = {localized(u"Yes"_s), localized(u"No"_s)},
                          .escapeButton = kNoButton};
  // The run is kept rather than its row, which a sync may give to another run while the question is open.
  ui::showAlert(warning, lifetime(), [this, run](int button) {
    if (button == kYesButton) {
      // Must be set before deleteWorkout is called, or that call would ask the same question
      // again.
      UserDefaults::standard().set(model::kUDUserShownDeletionWarningAndDeletedRun, true);
      UserDefaults::standard().synchronize();
      deleteWorkout(run);
    }
  });
}

}  // namespace velora::screens
