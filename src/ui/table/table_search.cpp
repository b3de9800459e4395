/*
 * Turns a search bar into a table's header and lays two overlays over the table: a cover while the
 * search is active, and a table of results once there is text. Cancel, a tap on the cover and the
 * start of typing all go through `setActive`; changes of text go to `search`. The owner hears of
 * new text before the results reload, so its data must be ready when `onTextChange` returns.
 */
#include "ui/table/table_search.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/control.h"
#include "ui/controls/label.h"
#include "ui/core/callback.h"
#include "ui/table/table_view.h"
#include "ui/text/text_field.h"

namespace velora::ui {
namespace {

constexpr int kNoResultsHeight = 132;

}  // namespace

TableSearch* TableSearch::attachTo(TableView& table, TableDelegate* resultsDelegate) {
  auto* search = new TableSearch(table, resultsDelegate);
  table.setHeaderView(search);
  return search;
}

TableSearch::TableSearch(TableView& table, TableDelegate* resultsDelegate)
    : table_(table), cover_(table.add<Control>({})), results_(table.add<TableView>({})) {
  cover_->setBackgroundColor(theme::kScrim);
  cover_->setAccessibleName(platform::localized(u"End search"_s));
  cover_->setFocusPolicy(Qt::NoFocus);
  results_->setDelegate(resultsDelegate);
  results_->setBackgroundColor(theme::kBackground);
  // The overlays get their frames in `setActive`, when the size of the bar and the table is known.
  for (View* overlay : std::initializer_list<View*>{cover_, results_}) {
    overlay->setAutoresizing(Flexible::Size);
    overlay->hide();
  }
  noResults_ = results_->add<Label>({}, platform::localized(u"No Results"_s), theme::mediumFont(theme::kTitleFontSize),
                                    theme::kDisabledText);
  noResults_->setAlignment(Qt::AlignCenter);

  onCancel = cover_->onTap = [this] { setActive(false); };
  field()->onBeginEditing = [this] { setActive(true); };
  field()->onChange = [this] { search(); };
}

QString TableSearch::text() const {
  return field()->text();
}

void TableSearch::setText(const QString& text) {
  field()->setText(text);
  // While inactive the text just waits in the field, and `setActive` searches for it on beginning.
  if (active_) {
    search();
  }
}

void TableSearch::setActive(bool active, bool animated) {
  // The flag changes before anything else happens, so a repeated call, even from one of the
  // callbacks below, ends here.
  if (std::exchange(active_, active) == active) {
    return;
  }
  setShowsCancelButton(active, animated);
  table_.setScrollEnabled(!active);
  cover_->setVisible(active);
  if (!active) {
    results_->hide();
    field()->endEditing();
    field()->setText({});
    // Comes last, so the owner finds the search inactive and its text empty.
    notify(onEnd);
    return;
  }
  // Back to the top, where the bar is, since the overlays start right below its height.
  table_.setContentOffset({0, 0});
  for (View* overlay : std::initializer_list<View*>{cover_, results_}) {
    overlay->setFrame(table_.bounds().adjusted(0, height(), 0, 0));
  }
  // Copied at each beginning, as the table's row height may have changed since the last search.
  results_->setRowHeight(table_.rowHeight());
  notify(onBegin);
  if (!text().isEmpty()) {
    search();
  }
}

void TableSearch::search() {
  notify(onTextChange, text());
  results_->reloadData();
  results_->setVisible(active_ && !text().isEmpty());
  results_->setContentOffset({0, 0});
  noResults_->setFrame(0, 0, results_->width(), kNoResultsHeight);
  // Asked after the reload and the return to the top, so the answer is about the new matches. The
  // label lies inside the results and is hidden along with them.
  noResults_->setVisible(results_->visibleRows().empty());
}

}  // namespace velora::ui
