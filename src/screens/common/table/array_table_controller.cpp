/*
 * Shows sections of plain row values as a table and acts on taps. New rows replace the stored
 * sections and reload the table, which then asks back for counts, heights, headers and cells; a
 * cell is filled through overridable steps that start in `cellForRow` and end in `configureCell`.
 * A tap goes from `didSelectRow` to `didSelect`, which gets a copy of the row. The table pointer
 * is null until the view loads, so rows can be set earlier and are picked up later.
 */
#include "screens/common/table/array_table_controller.h"

#include "model/format/setting_names.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::UserDefaults;
using ui::CellPosition;
using ui::IndexPath;

// The title takes this share of the table's width, and what is left is split into two equal side
// margins.
constexpr double kHeaderWidthShare = 0.8;
constexpr double kHeaderPadding = 10;
constexpr int kHeaderLines = 3;

}  // namespace

// Starts with one empty, untitled section, so `sections()[0]` exists before any rows are set. The
// style is kept by reference and must outlive the screen.
ArrayTableController::ArrayTableController(const QString& title, const VLTableStyle& style)
    : Screen(title), style_(style), sections_(1) {
  setBackTitle(platform::localized(u"Back"_s));
}

void ArrayTableController::viewDidLoad() {
  tableView_ = makeTableView();
  tableView_->setObjectName(u"tableView"_s);
  tableView_->setFrame(view().bounds());
  tableView_->setAutoresizing(ui::Flexible::Size);
  // `heightForRow` compares the table's row height with this value to see whether a subclass has
  // set its own.
  tableView_->setRowHeight(style_.cellHeight);
  tableView_->setDelegate(this);
  view().addSubview(tableView_);
}

ui::TableView& ArrayTableController::tableView() {
  // Called for its effect: loading the view runs `viewDidLoad`, which creates the table that the
  // next line dereferences.
  view();
  return *tableView_;
}

void ArrayTableController::setRows(DDRows rows) {
  setSections({{{}, std::move(rows)}});
}

void ArrayTableController::setSections(std::vector<DDSection> sections) {
  // Pointers from `rowAtIndexPath` and references into the old sections are invalid from here on.
  sections_ = std::move(sections);
  reloadData();
}

void ArrayTableController::reloadData() {
  if (tableView_) {
    tableView_->reloadData();
  }
}

// The pointer leads into `sections_`, so it holds only until the rows change. `cellTypeAt` relies
// on getting null one past the last row.
const DDRow* ArrayTableController::rowAtIndexPath(IndexPath path) const {
  if (path.section < 0 || path.section >= std::ssize(sections_)) {
    return nullptr;
  }
  const DDRows& rows = sections_[path.section].rows;
  return path.row >= 0 && path.row < std::ssize(rows) ? &rows[path.row] : nullptr;
}

// The scan does not stop at a match, so a later row wins: with equal values in rows 1 and 4 of a
// section the result is row 4.
std::optional<IndexPath> ArrayTableController::indexPathForValue(const platform::Value& value) const {
  std::optional<IndexPath> found;
  for (int section = 0; section < std::ssize(sections_); ++section) {
    for (int row = 0; row < std::ssize(sections_[section].rows); ++row) {
      if (sections_[section].rows[row].value == value) {
        found = {section, row};
      }
    }
  }
  return found;
}

// Null as well before the view is loaded, and for a cell that is not a `VLCellView`.
VLCellView* ArrayTableController::cellAt(IndexPath path) {
  return tableView_ ? dynamic_cast<VLCellView*>(tableView_->cellAt(path)) : nullptr;
}

int ArrayTableController::numberOfSections(ui::TableView& /*table*/) {
  return static_cast<int>(sections_.size());
}

int ArrayTableController::numberOfRows(ui::TableView& /*table*/, int section) {
  return static_cast<int>(sections_[section].rows.size());
}

// Finds the last row by asking for the one after it. In a grouped table a lone row is Single, and
// three rows are Top, Middle and Bottom; a plain table has no rounded ends to tell apart.
CellPosition ArrayTableController::cellTypeAt(IndexPath path) const {
  if (!tableView_->isGrouped()) {
    return CellPosition::Middle;
  }
  const bool last = !rowAtIndexPath({path.section, path.row + 1});
  if (path.row == 0) {
    return last ? CellPosition::Single : CellPosition::Top;
  }
  return last ? CellPosition::Bottom : CellPosition::Middle;
}

// As long as the table's row height is the style's own, the style decides by position in the
// group. Once a subclass has set a different height, that one holds for all rows.
double ArrayTableController::heightForRow(ui::TableView& table, IndexPath path) {
  return table.rowHeight() == style_.cellHeight ? style_.heightForCellType(cellTypeAt(path)) : table.rowHeight();
}

ui::TableCell* ArrayTableController::cellForRow(ui::TableView& table, IndexPath path) {
  if (!rowAtIndexPath(path)) {
    return nullptr;
  }
  const QString identifier = u"Cell"_s;
  auto* cell = table.dequeueCell<VLCellView>(identifier);
  if (!cell) {
    cell = makeCell(identifier);
  }
  // The position is written into the stored row first, so that the copy handed to the overrides
  // carries it. This reference must not be used after that call.
  DDRow& row = sections_[path.section].rows[path.row];
  row.cellType = cellTypeAt(path);
  // A copy, because an override may replace the rows.
  configureCellAtIndexPath(*cell, DDRow(row), path);
  // Laid out last, when the overrides have put in their texts and images.
  cell->layoutContent();
  return cell;
}

void ArrayTableController::configureCellAtIndexPath(VLCellView& cell, const DDRow& row, IndexPath /*path*/) {
  configureBackgroundsForCell(cell, row.cellType);
  // A row with a switch answers a tap by turning it, so the row itself is not highlighted.
  cell.setHighlightsWhenSelected(!row.needsBool());
  configureCell(cell, row);
}

void ArrayTableController::configureBackgroundsForCell(VLCellView& cell, CellPosition type) {
  cell.setBackgroundView(style_.backgroundForCellType(type));
  cell.setSelectedBackgroundView(style_.selectedBackgroundForCellType(type));
}

void ArrayTableController::configureCell(VLCellView& cell, const DDRow& row) {
  if (shouldDisplayIcons()) {
    const ui::Image icon = imageForValue(row.value);
    cell.iconView().setImage(icon ? icon : imageForRow(row));
  }
  const QString title =
      row.value.isText() ? model::titleForUserDefaultsKey(row.value.toText()) : stringForValue(row.value);
  cell.titleLabel().setFont(theme::mediumFont(style_.titleFontSize));
  cell.titleLabel().setText(title);
  // A reused row must not keep another's.
  cell.titleLabel().setAccessibleName(row.spokenTitle);
  cell.subtitleLabel().setText(subtitleStringForValue(row.value));

  // A row that has both a key and a screen gets the chevron, not a switch.
  if (row.needsBool() && !row.drillDownClass) {
    ui::Switch& toggle = cell.showSwitch(UserDefaults::standard().boolean(row.userDefaultsKey));
    toggle.setAccessibleName(row.spokenTitle.isEmpty() ? title : row.spokenTitle);
    // The row is captured by value, since the switch keeps the handler long after the caller's row
    // is gone.
    toggle.onChange = [this, row](bool on) { boolSwitched(row, on); };
  } else {
    cell.setMark(row.drillDownClass ? RowMark::Chevron : RowMark::None);
  }
}

ui::Label* ArrayTableController::makeHeaderLabel(int section) {
  auto* label = new ui::Label(sections_[section].title, theme::boldFont(theme::kDetailFontSize));
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(kHeaderLines);
  label->setShrinksToFit(theme::kCaptionFontSize);
  return label;
}

std::unique_ptr<ui::View> ArrayTableController::viewForHeader(ui::TableView& table, int section) {
  // An untitled section gets no header view.
  if (section >= std::ssize(sections_) || sections_[section].title.isEmpty()) {
    return nullptr;
  }
  ui::Label* label = makeHeaderLabel(section);
  const double labelWidth = std::round(table.width() * kHeaderWidthShare);
  // A height from `heightForHeader` wins. Otherwise the title's wrapped height gets the padding
  // above and below: 40 becomes 60.
  const double height =
      heightForHeader(table, section).value_or(label->heightForWidth(qRound(labelWidth)) + 2 * kHeaderPadding);
  auto header = std::make_unique<ui::View>();
  header->setSize({table.bounds().width(), height});
  header->setBackgroundColor(table.isGrouped() ? theme::kClear : theme::kBackground);
  header->addSubview(label);
  // Centres the label: in a table 320 wide it is 256 wide and starts at 32.
  label->setFrame((table.width() - labelWidth) / 2, 0, labelWidth, height);
  return header;
}

void ArrayTableController::didSelectRow(ui::TableView& table, IndexPath path) {
  if (const DDRow* row = rowAtIndexPath(path)) {
    // Passes a copy, because `didSelect` may run code that replaces the rows while the argument is
    // still in use.
    didSelect(DDRow(*row));
  }
  table.deselectRow(path);
}

// The first match wins: a visible switch for the row's key, then a screen, then the selector. A
// row with both a screen and a selector therefore never runs the selector from here.
void ArrayTableController::didSelect(const DDRow& row) {
  if (ui::Switch* toggle = switchForKey(row.userDefaultsKey)) {
    toggle->activate();
  } else if (row.drillDownClass) {
    const ui::ScreenPtr screen = row.drillDownClass.make();
    if (auto* selecting = dynamic_cast<UDSelecting*>(screen.get())) {
      // Set before the push, so the new screen already has its delegate when it appears.
      selecting->setDelegate(this);
    }
    push(screen);
  } else if (row.selector) {
    row.selector();
  }
}

// Does nothing without a stack or with a null screen.
void ArrayTableController::push(ui::ScreenPtr screen) {
  if (ui::NavigationStack* stack = navigationStack(); stack && screen) {
    stack->push(std::move(screen));
  }
}

// Searches the visible rows only and stops at the first with this key. Null is thus normal for a
// row that is scrolled away.
ui::Switch* ArrayTableController::switchForKey(const QString& key) {
  if (!tableView_ || key.isEmpty()) {
    return nullptr;
  }
  for (const IndexPath path : tableView_->visibleRows()) {
    const DDRow* row = rowAtIndexPath(path);
    if (const VLCellView* cell = cellAt(path); cell && row && row->userDefaultsKey == key) {
      return cell->boolSwitch();
    }
  }
  return nullptr;
}

void ArrayTableController::setBool(const QString& key, bool on) {
  UserDefaults::standard().set(key, on);
  // A row out of sight needs no update, because `configureCell` reads the stored flag when it
  // fills the cell.
  if (ui::Switch* toggle = switchForKey(key)) {
    toggle->setOn(on, true);
  }
}

void ArrayTableController::boolSwitched(const DDRow& row, bool on) {
  UserDefaults::standard().set(row.userDefaultsKey, on);
  UserDefaults::standard().synchronize();
  // Comes after storing, so an override that reads the setting sees the new state.
  boolSwitchedForRow(row);
}

void DefaultTableController::didSelect(const DDRow& row) {
  // Stored before the base acts, so a screen that is pushed next can already read the new value.
  UserDefaults::standard().set(userDefaultsKey(), row.value);
  ArrayTableController::didSelect(row);
}

}  // namespace velora::screens
