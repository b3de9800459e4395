#pragma once

#include "ui/table/search_bar.h"

namespace velora::ui {

class Control;
class Label;
class TableDelegate;
class TableView;

/// A search bar that makes itself a table's header. While it is active the table is dimmed, and any text lays a table
/// of results over it. The delegate tells the two apart by comparing with `resultsTable()`.
///
///     search_ = TableSearch::attachTo(*table_, this);
///     search_->onTextChange = [this](const QString& text) { matches_ = friendsMatching(text); };
class TableSearch : public SearchBar {
public:
  /// The table owns the bar.
  static TableSearch* attachTo(TableView& table, TableDelegate* resultsDelegate);

  /// The results are reloaded after this.
  std::function<void(const QString& text)> onTextChange;
  std::function<void()> onBegin;
  std::function<void()> onEnd;

  TableView* resultsTable() const { return results_; }
  QString text() const;
  /// While the search is active this acts as typing does.
  void setText(const QString& text);
  bool isActive() const { return active_; }
  /// Ending the search empties its text.
  void setActive(bool active, bool animated = true);

private:
  TableSearch(TableView& table, TableDelegate* resultsDelegate);

  void search();

  TableView& table_;
  Control* cover_;
  TableView* results_;
  Label* noResults_;
  bool active_ = false;
};

}  // namespace velora::ui
