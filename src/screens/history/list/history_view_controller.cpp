/*
 * Fills a table from one of two sources: a live query over the stored runs, or a vector of
 * personal records worked out on demand. `showsRecords()` picks the source in each data method, so
 * an index path means a place in the query or in `records_`, depending on the mode. Changes in the
 * store come in through the query's callback and become single table edits for runs, or a full
 * reload for records.
 */
#include "screens/history/list/history_view_controller.h"

#include "screens/history/list/history_table_header_view.h"
#include "screens/history/list/history_table_view_cell.h"

namespace velora::screens {

using model::Workout;

// The section key is the run's date in seconds, so runs from different moments get sections of
// their own. Runs with equal keys would share one, which is why the row count is asked of the
// query and not taken to be 1.
model::LiveQuery<Workout>& HistoryViewController::fetchedResults() {
  if (!fetchedResults_) {
    fetchedResults_.emplace(
        model::FetchRequest<Workout>{.where = &Workout::isRealRun, .sortedBy = model::descending(&Workout::date)},
        [](const Workout& run) { return run.date().secondsSince1970(); });
    fetchedResults_->onChange = [this](const model::ResultChanges& changes) { resultsDidChange(changes); };
  }
  return *fetchedResults_;
}

void HistoryViewController::viewWillAppear(bool animated) {
  HistoryListController::viewWillAppear(animated);
  trackCurrentPage();
}

void HistoryViewController::viewWillDisappear(bool animated) {
  HistoryListController::viewWillDisappear(animated);
  // Without the query no more changes are heard. The next call of `fetchedResults()` builds a new
  // one from the store.
  fetchedResults_.reset();
}

void HistoryViewController::reloadRows() {
  // The records need it too, to hear of changes.
  fetchedResults();
  // Skipping keeps the later records: a runner with no fastest mile still sees a 5K time.
  records_ = personalRecords(MissingSplit::IsSkipped);
  tableView().reloadData();
}

void HistoryViewController::resultsDidChange(const model::ResultChanges& changes) {
  if (showsRecords()) {
    // The indices in `changes` count the query's sections, not the records, and one new run can
    // take several records at once, so the list is worked out afresh.
    reloadRows();
  } else {
    applyToTable(changes);
  }
  updateView();
}

// Valid only while the table shows runs, since the sections and rows are passed on just as the
// query numbers them.
void HistoryViewController::applyToTable(const model::ResultChanges& changes) {
  ui::TableView& table = tableView();
  table.beginUpdates();
  for (const int section : changes.deletedSections) {
    table.deleteSection(section);
  }
  for (const int section : changes.insertedSections) {
    table.insertSection(section);
  }
  for (const auto& [section, row] : changes.deletedRows) {
    table.deleteRows({{section, row}});
  }
  for (const auto& [section, row] : changes.insertedRows) {
    table.insertRows({{section, row}});
  }
  // The whole section, since its header shows whether the run is uploaded.
  for (const model::ResultIndex& index : changes.updatedRows) {
    table.reloadSection(index.section);
  }
  table.endUpdates();
}

int HistoryViewController::numberOfSections(ui::TableView& /*table*/) {
  return showsRecords() ? static_cast<int>(records_.size()) : fetchedResults().sectionCount();
}

int HistoryViewController::numberOfRows(ui::TableView& /*table*/, int section) {
  return showsRecords() ? 1 : fetchedResults().rowCount(section);
}

double HistoryViewController::heightForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) {
  return HistoryTableViewCell::kHeight;
}

ui::TableCell* HistoryViewController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  HistoryTableViewCell* cell = HistoryTableViewCell::forTable(table);
  if (showsRecords()) {
    cell->setRecord(records_.at(path.section));
    cell->setHighlightsWhenSelected(false);
    cell->setHeading(HistoryTableHeaderView::spokenText(records_.at(path.section)));
  } else if (const Run run = fetchedResults().at(path.section, path.row)) {
    cell->setWorkout(*run);
    cell->setHeading(HistoryTableHeaderView::spokenText(*run));
  }
  return cell;
}

std::optional<double> HistoryViewController::heightForHeader(ui::TableView& /*table*/, int /*section*/) {
  return HistoryTableHeaderView::kHeight;
}

std::unique_ptr<ui::View> HistoryViewController::viewForHeader(ui::TableView& /*table*/, int section) {
  auto header = std::make_unique<HistoryTableHeaderView>();
  if (showsRecords()) {
    header->setRecord(records_.at(section));
  } else if (const Run run = fetchedResults().at(section, 0)) {
    // The header describes the first run of its section.
    header->setWorkout(*run);
  }
  return header;
}

void HistoryViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  table.deselectRow(path);
  if (showsRecords()) {
    openRecord(records_.at(path.section));
  } else if (const Run run = fetchedResults().at(path.section, path.row)) {
    openWorkout(run);
  }
}

bool HistoryViewController::canDeleteRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) {
  // Records are derived from runs and have no row in the store, so `commitDeletion` can read its
  // path as a place in the query.
  return !showsRecords();
}

void HistoryViewController::commitDeletion(ui::TableView& /*table*/, ui::IndexPath path) {
  // The table is not edited here. The row goes when the query reports the change to
  // `resultsDidChange`.
  deleteWorkout(fetchedResults().at(path.section, path.row));
}

}  // namespace velora::screens
