#pragma once

#include "screens/common/table/dd_row.h"
#include "screens/common/table/vl_cell_view.h"
#include "screens/common/table/vl_table_style.h"
#include "ui/shell/screen.h"
#include "ui/table/table_view.h"

namespace velora::screens {

/// A titled group of rows.
struct DDSection {
  QString title;
  DDRows rows;
};

/// A table screen whose rows are data. A subclass sets them, and overrides what it needs:
///
///     void viewDidLoad() override {
///       ArrayTableController::viewDidLoad();
///       setRows({DDRow::withValue(kUDGender, ScreenClass::of<GenderController>())});
///     }
///     void configureCell(VLCellView& cell, const DDRow& row) override {
///       ArrayTableController::configureCell(cell, row);
///       cell.detailLabel().setText(row.drillDownClass.currentValueString());
///     }
///
/// A row is titled by its value: a text through `titleForUserDefaultsKey`, anything else through `stringForValue`.
class ArrayTableController : public ui::Screen, public ui::TableDelegate, public UDSelecting, public PickerDelegate {
public:
  explicit ArrayTableController(const QString& title = {}, const VLTableStyle& style = kVLTableStyleLarge);

  const VLTableStyle& tableStyle() const { return style_; }
  /// Loads the view if need be. The table fills the view and follows its size, unless you give it another frame.
  ui::TableView& tableView();

  /// One untitled section, or several. Both reload the table, and are safe from any callback.
  void setRows(DDRows rows);
  void setSections(std::vector<DDSection> sections);
  /// To change rows in place; tell the table afterwards.
  std::vector<DDSection>& sections() { return sections_; }
  const std::vector<DDSection>& sections() const { return sections_; }
  /// Does nothing before the view is loaded.
  void reloadData();

  /// Null when the path names no row.
  const DDRow* rowAtIndexPath(ui::IndexPath path) const;
  /// The last row with this value.
  std::optional<ui::IndexPath> indexPathForValue(const platform::Value& value) const;
  /// Null for a row that is out of sight.
  VLCellView* cellAt(ui::IndexPath path);
  /// Stores the flag and moves the key's switch, without `boolSwitchedForRow`.
  void setBool(const QString& key, bool on);

  int numberOfSections(ui::TableView& table) override;
  int numberOfRows(ui::TableView& table, int section) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  /// `makeHeaderLabel` in a view of its own. Without `heightForHeader` it is as high as the title needs.
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  /// An override calls this first.
  void viewDidLoad() override;
  /// For a plain table, or one of another class.
  virtual ui::TableView* makeTableView() { return new ui::TableView(ui::TableStyle::Grouped); }
  /// For cells of a class derived from `VLCellView`.
  virtual VLCellView* makeCell(const QString& reuseIdentifier) { return new VLCellView(reuseIdentifier); }
  virtual ui::Label* makeHeaderLabel(int section);

  /// The first sets the grounds and calls the second, which fills the cell. Overrides call the base first.
  virtual void configureCellAtIndexPath(VLCellView& cell, const DDRow& row, ui::IndexPath path);
  virtual void configureCell(VLCellView& cell, const DDRow& row);
  virtual void configureBackgroundsForCell(VLCellView& cell, ui::CellPosition type);
  /// The icon, when `imageForValue` has none.
  virtual ui::Image imageForRow(const DDRow& /*row*/) { return {}; }
  static void displayActiveChallengesViewForCell(VLCellView& cell, int count) { cell.setBadgeCount(count); }

  /// A tap: turns the row's switch, pushes its screen or calls its selector. `row` outlives any change of the rows.
  virtual void didSelect(const DDRow& row);
  /// The runner turned the row's switch, and the new state is stored.
  virtual void boolSwitchedForRow(const DDRow& /*row*/) {}
  /// Onto this screen's stack, animated.
  void push(ui::ScreenPtr screen);

private:
  ui::CellPosition cellTypeAt(ui::IndexPath path) const;
  ui::Switch* switchForKey(const QString& key);
  void boolSwitched(const DDRow& row, bool on);

  const VLTableStyle& style_;
  std::vector<DDSection> sections_;
  ui::TableView* tableView_ = nullptr;
};

/// Stores a tapped row's value under `userDefaultsKey` before it does what the row says.
class DefaultTableController : public ArrayTableController {
public:
  using ArrayTableController::ArrayTableController;

protected:
  void didSelect(const DDRow& row) override;
};

}  // namespace velora::screens
