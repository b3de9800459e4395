/*
 * Shows runs or personal records as pairs of table rows and keeps them in step with the store.
 * reloadRows fills the two vectors, and the table callbacks turn a row number into an item of
 * whichever vector the segment selects. Because they ask showsRecords() on each call, a change of
 * segment must be followed by a reload. Sync notifications and clearCache go through the same
 * reload, while a single deletion in the list of runs takes out just its own pair of rows.
 */
#include "screens/history/list/history_controller.h"

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/text.h"
#include "screens/history/list/history_table_header_view.h"
#include "screens/history/tagging/run_tags.h"
#include "screens/routes.h"
#include "services/sync/sync_notifications.h"

namespace velora::screens {
namespace {

using model::Workout;

// Posted by clearCache and observed in viewDidLoad, so callers need no pointer to the controller.
constexpr platform::NotificationName kHistoryCacheCleared{"HistoryCacheCleared"};
constexpr int kRowsPerItem = 2;
// The grid's cells, which reach a little past the icon area's left and bottom edges.
constexpr QSizeF kGridCell{44, 38};
constexpr QPointF kGridOrigin{-4, 12};
// A single icon sits in the right column, at the height of the area's middle.
constexpr double kSingleIconCenterX = 62;

// Integer division gives both rows of a pair the same item: rows 4 and 5 both lead to item 2.
size_t itemAt(ui::IndexPath path) {
  return static_cast<size_t>(path.row / kRowsPerItem);
}

bool isHeader(ui::IndexPath path) {
  return path.row % kRowsPerItem == 0;
}

// The upper row of a pair, a table cell wrapped round the header strip. It does not highlight, yet
// a tap on it still opens the item, since didSelectRow treats both rows alike.
class HeaderCell : public ui::TableCell {
public:
  static HeaderCell* forTable(ui::TableView& table) {
    const QString identifier = u"HistoryCellHeader"_s;
    // A spare cell still holds its former item's texts, so cellForRow configures every cell it
    // hands out.
    auto* spare = table.dequeueCell<HeaderCell>(identifier);
    return spare ? spare : new HeaderCell(identifier);
  }

  HistoryTableHeaderView& header() const { return *header_; }

private:
  explicit HeaderCell(const QString& identifier) : TableCell(ui::CellStyle::Default, identifier) {
    contentView()->addSubview(header_);
    setHighlightsWhenSelected(false);
    // The run's row says what this one does and opens the same run: the two are one stop of Tab and of a reader.
    setFocusPolicy(Qt::NoFocus);
    setHiddenFromReader(true);
  }

  // Initialised here so that the strip exists before the constructor's body adds it to the content
  // view.
  HistoryTableHeaderView* header_ = new HistoryTableHeaderView;
};

}  // namespace

QStringList HistoryController::tagIconsForWorkout(const Workout& run) {
  QStringList entries = screens::tagIconsForWorkout(run);
  if (entries.size() <= 1) {
    return entries;
  }
  // Two icons a and b become "", b, "", a, which placeTagIcons stacks in the right column with b
  // above a. Three become "", b, c, a and leave the top left cell free.
  entries.resize(HistoryTableViewCell::kMaxIcons);
  entries.swapItemsAt(0, entries.size() - 1);
  return entries;
}

std::vector<HistoryTableViewCell::PlacedIcon> HistoryController::placeTagIcons(const QStringList& entries,
                                                                               const QSizeF& area) {
  // The centre at 62 is that of the grid's right column: -4 + 44 + 44 / 2.
  if (entries.size() == 1) {
    QRectF frame({}, kGridCell);
    frame.moveCenter({kSingleIconCenterX, area.height() / 2});
    return {{entries.front(), frame}};
  }
  std::vector<HistoryTableViewCell::PlacedIcon> placed;
  for (int entry = 0; entry < entries.size(); ++entry) {
    // An empty name draws nothing but still uses up its index, so the icons after it keep their
    // cells.
    if (!entries.at(entry).isEmpty()) {
      // Entry 3 gives column 1 and row 1, an offset of (44, 38), and so a cell whose corner is at
      // (40, 50).
      const QPointF cell(entry % 2 * kGridCell.width(), entry / 2 * kGridCell.height());
      placed.push_back({entries.at(entry), {kGridOrigin + cell, kGridCell}});
    }
  }
  return placed;
}

void HistoryController::clearCache() {
  platform::NotificationCenter::defaultCenter().post(kHistoryCacheCleared);
}

void HistoryController::viewDidLoad() {
  HistoryListController::viewDidLoad();
  // The base class also observes the end of a server sync, but to stop the pull; the rows are read
  // anew here.
  for (const auto name : {sync::kVLNotificationSyncDidComplete, sync::kVLNotificationSyncUpdatedWorkout,
                          sync::kVLNotificationServerSyncDidComplete, kHistoryCacheCleared}) {
    observations_.add(name, [this] {
      reloadRows();
      updateView();
    });
  }
}

void HistoryController::viewDidAppear(bool /*animated*/) {
  trackCurrentPage();
}

void HistoryController::reloadRows() {
  // Fetched even while records are shown, because withdrawChallengeIfEmpty judges by this vector.
  workouts_ = Workout::fetch({.where = &Workout::isRealRun, .sortedBy = model::descending(&Workout::date)});
  records_ = showsRecords() ? personalRecords(MissingSplit::EndsTheList) : std::vector<PersonalRecord>();
  tableView().reloadData();
  withdrawChallengeIfEmpty();
}

void HistoryController::workoutWasDeleted(const Run& run) {
  // Shared pointers compare by identity, so another object for the same run is not found and the
  // whole list is read again. The records are reread too, as losing a run may change which ones
  // stand.
  const auto found = std::ranges::find(workouts_, run);
  if (found == workouts_.end() || showsRecords()) {
    reloadRows();
    return;
  }
  // Worked out before erase, which invalidates the iterator. The run at index 2 has rows 4 and 5.
  const int headerRow = static_cast<int>(found - workouts_.begin()) * kRowsPerItem;
  workouts_.erase(found);
  // The vector has already shrunk, so numberOfRows agrees with the table once the pair is gone.
  tableView().deleteRows({{0, headerRow}, {0, headerRow + 1}});
  withdrawChallengeIfEmpty();
}

// Challenge Me needs a run to beat.
void HistoryController::withdrawChallengeIfEmpty() const {
  if (!workouts_.empty()) {
    return;
  }
  Routes::shared().popChallengeMe();
  // A stored Challenge Me mode would outlast the last run, so it falls back to Basic; other modes
  // are left alone.
  if (model::currentWorkoutMode() == model::VLWorkoutMode::ChallengeMe) {
    platform::UserDefaults::standard().set(model::kUDWorkoutMode, model::VLWorkoutMode::Basic);
  }
}

int HistoryController::numberOfRows(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(showsRecords() ? records_.size() : workouts_.size()) * kRowsPerItem;
}

double HistoryController::heightForRow(ui::TableView& /*table*/, ui::IndexPath path) {
  return isHeader(path) ? HistoryTableHeaderView::kHeight : HistoryTableViewCell::kHeight;
}

// The constexpr branches let one body serve both row types: the header strip has no setHeading and
// takes no icons, so those calls are not compiled for it.
template <typename Row>
void HistoryController::configure(Row& row, ui::IndexPath path) const {
  if (showsRecords()) {
    row.setRecord(records_.at(itemAt(path)));
    if constexpr (std::is_same_v<Row, HistoryTableViewCell>) {
      row.setHeading(HistoryTableHeaderView::spokenText(records_.at(itemAt(path))));
    }
  } else if constexpr (std::is_same_v<Row, HistoryTableViewCell>) {
    const Workout& run = *workouts_.at(itemAt(path));
    row.setWorkout(run, placeTagIcons(tagIconsForWorkout(run), row.tagAreaSize()));
    // Has to follow setWorkout, since the heading is joined with the distance the cell shows by
    // then.
    row.setHeading(HistoryTableHeaderView::spokenText(run));
  } else {
    row.setWorkout(*workouts_.at(itemAt(path)));
  }
}

ui::TableCell* HistoryController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  if (isHeader(path)) {
    HeaderCell* cell = HeaderCell::forTable(table);
    configure(cell->header(), path);
    return cell;
  }
  HistoryTableViewCell* cell = HistoryTableViewCell::forTable(table);
  configure(*cell, path);
  return cell;
}

void HistoryController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  table.deselectRow(path);
  if (showsRecords()) {
    openRecord(records_.at(itemAt(path)));
  } else {
    openWorkout(workouts_.at(itemAt(path)));
  }
}

bool HistoryController::canDeleteRow(ui::TableView& /*table*/, ui::IndexPath path) {
  // Deletion is offered on the body row of a run alone; workoutWasDeleted then removes its header
  // with it.
  return !showsRecords() && !isHeader(path);
}

void HistoryController::commitDeletion(ui::TableView& /*table*/, ui::IndexPath path) {
  deleteWorkout(workouts_.at(itemAt(path)));
}

}  // namespace velora::screens
