/*
 * Keeps the cells, headers and footers in sight in step with a table's measures. `measure` asks
 * the delegate for a new geometry, `reset` or `apply` installs it, and `fill` then builds what is
 * absent and clears away what is out of sight. Cells are recycled through the pool, while section
 * views are discarded and made anew. Both maps are keyed by position, so whenever the geometry
 * changes their keys must be emptied or translated with it.
 */
#include "ui/table/table_content.h"

#include "ui/table/table_changes.h"
#include "ui/table/table_view.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

// The least room above and below a group of rows.
constexpr int kGroupGap = 10;

// A lone row is both first and last, so it has to be tested before the others.
CellPosition positionOf(int row, int rowCount) {
  if (rowCount == 1) {
    return CellPosition::Single;
  }
  return row == 0 ? CellPosition::Top : row == rowCount - 1 ? CellPosition::Bottom : CellPosition::Middle;
}

}  // namespace

TableCell* TableContent::cellAt(IndexPath path) const {
  const auto found = cells_.find(path);
  return found == cells_.end() ? nullptr : found->second.data();
}

std::optional<std::pair<TableContent::SectionPart, View*>> TableContent::sectionPartHolding(
    const QWidget& descendant) const {
  for (const auto& [part, view] : sectionViews_) {
    if (view && view->isAncestorOf(&descendant)) {
      return std::pair(part, view);
    }
  }
  return std::nullopt;
}

View* TableContent::sectionViewAt(SectionPart part) const {
  const auto found = sectionViews_.find(part);
  return found == sectionViews_.end() ? nullptr : found->second;
}

TableGeometry TableContent::measure(int top) const {
  TableGeometry geometry(top);
  TableDelegate* delegate = table_.delegate();
  const int sectionCount = delegate ? delegate->numberOfSections(table_) : 0;
  for (int section = 0; section < sectionCount; ++section) {
    // A negative count from the delegate is taken as no rows; as a vector size it would turn into
    // a huge number.
    std::vector<int> heights(std::max(0, delegate->numberOfRows(table_, section)));
    for (int row = 0; row < std::ssize(heights); ++row) {
      heights[row] = qRound(delegate->heightForRow(table_, {section, row}));
    }
    // Only a grouped section with rows gets the gap. There a header of 0 becomes 10 and one of 24
    // stays 24; an empty section can take up no height at all.
    const int gap = table_.isGrouped() && !heights.empty() ? kGroupGap : 0;
    geometry.addSection(std::max(gap, sectionPartHeight({section, SectionEdge::Header})), heights,
                        std::max(gap, sectionPartHeight({section, SectionEdge::Footer})));
  }
  return geometry;
}

int TableContent::sectionPartHeight(SectionPart part) const {
  const auto [section, edge] = part;
  const std::optional<double> given = edge == SectionEdge::Header ? table_.delegate()->heightForHeader(table_, section)
                                                                  : table_.delegate()->heightForFooter(table_, section);
  if (given) {
    return qRound(*given);
  }
  // Without a given height the view is built just to be measured and then thrown away. The
  // delegate is therefore asked for it here and again when the section comes into sight.
  const std::unique_ptr<View> view = makeSectionView(part);
  return view ? view->height() : 0;
}

// A view from the delegate wins over a title; null means there is neither. Titles are made for the
// table's present width, so heights measured from them hold for that width.
std::unique_ptr<View> TableContent::makeSectionView(SectionPart part) const {
  TableDelegate& delegate = *table_.delegate();
  const auto [section, edge] = part;
  const bool header = edge == SectionEdge::Header;
  if (auto view = header ? delegate.viewForHeader(table_, section) : delegate.viewForFooter(table_, section)) {
    return view;
  }
  const QString title = header ? delegate.titleForHeader(table_, section) : delegate.titleForFooter(table_, section);
  return title.isEmpty() ? nullptr : makeSectionTitle(title, edge, table_.isGrouped(), table_.width());
}

void TableContent::reset(TableGeometry geometry) {
  geometry_ = std::move(geometry);
  for (const auto& [path, cell] : std::exchange(cells_, {})) {
    pool_.add(cell, path);
  }
  for (const auto& [part, view] : std::exchange(sectionViews_, {})) {
    if (view) {
      view->discard();
    }
  }
}

// The new geometry goes in first, because `place` and `frameOf` read it. Each cell then takes one
// of three ways: back to the pool, on to its new path, or into a fade if its row was deleted in an
// animated batch.
void TableContent::apply(const TableChanges& changes, TableGeometry geometry, bool animated) {
  geometry_ = std::move(geometry);
  for (const auto& [path, cell] : std::exchange(cells_, {})) {
    const std::optional<IndexPath> after = changes.rowAfter(path);
    const bool reloaded = changes.reloadedRows.contains(path) || changes.reloadedSections.contains(path.section);
    if (!cell || reloaded || (!after && !animated)) {
      // A reloaded row that survives is pooled under its new path, the same numbering in which
      // `buildCell` will ask for it.
      pool_.add(cell, after.value_or(path));
    } else if (after) {
      cells_[*after] = cell;
    } else {
      fadeOut(cell);
    }
  }
  remapSections(changes);

  // Walks both maps after their keys have been translated, so each view is sent to where its row
  // or section now lies.
  const auto move = [this] {
    for (const auto& [path, cell] : cells_) {
      place(*cell, path);
    }
    for (const auto& [part, view] : sectionViews_) {
      if (view) {
        view->setFrame(frameOf(part, table_.visibleBand().top));
      }
    }
  };
  if (!animated) {
    move();
    return;
  }
  animate(table_, theme::kTransitionSec, move);
  // Inserted paths are named as they are after the batch, which matches the geometry already
  // installed. The next `fill` uses this test once and clears it.
  isArriving_ = [rows = changes.insertedRows, sections = changes.insertedSections](IndexPath path) {
    return rows.contains(path) || sections.contains(path.section);
  };
}

// The view of a surviving section is kept under the new number. With section 0 deleted, the header
// of section 2 becomes that of section 1.
void TableContent::remapSections(const TableChanges& changes) {
  for (const auto& [part, view] : std::exchange(sectionViews_, {})) {
    const std::optional<int> after = changes.sectionAfter(part.first);
    if (after && !changes.reloadedSections.contains(part.first)) {
      sectionViews_[{*after, part.second}] = view;
    } else if (view) {
      view->discard();
    }
  }
}

// The cell is no longer in `cells_`, so `leaving_` is what remembers it until the fade ends.
void TableContent::fadeOut(TableCell* cell) {
  leaving_.append(cell);
  cell->setTouchTransparent(true);
  cell->lower();
  animate(
      *cell, {theme::kTransitionSec, Curve::EaseOut}, [cell] { cell->setAlpha(0); },
      [this, cell] {
        // If `buildCell` has taken the cell back during the fade, it is no longer in `leaving_`
        // and must not be pooled while it shows a row.
        if (leaving_.removeOne(cell)) {
          pool_.add(cell, {});
          pool_.putAway();
        }
      });
}

// Rows come first so that they can still see `isArriving_`. The pool is put away last, after new
// rows have had their chance to take the cells that scrolled out in this same pass.
void TableContent::fill(Band visible) {
  fillRows(visible);
  fillSections(visible);
  isArriving_ = {};
  pool_.putAway();
}

void TableContent::fillRows(Band visible) {
  // Cells are released before any are built, so they can be reused at once. `row` does not check
  // its path, so every key in `cells_` must exist in the current geometry.
  std::erase_if(cells_, [&](const auto& entry) {
    const auto& [path, cell] = entry;
    const bool gone = !cell || !geometry_.row(path).overlaps(visible);
    if (gone) {
      pool_.add(cell, path);
    }
    return gone;
  });
  for (const IndexPath path : geometry_.rowsIn(visible)) {
    // A reload asked for along the way means that the rows still to come may no longer exist.
    if (!cells_.contains(path) && table_.isCurrent()) {
      buildCell(path);
    }
  }
}

// `rowBeingBuilt_` is set before the delegate is asked, because `dequeue` hands it to the pool. If
// the delegate gives no cell the row stays out of `cells_` and is asked for again at the next
// `fill`.
void TableContent::buildCell(IndexPath path) {
  rowBeingBuilt_ = path;
  TableCell* cell = table_.delegate()->cellForRow(table_, path);
  if (!cell) {
    return;
  }
  // The delegate may return a cell it kept hold of itself, so it is taken out of the pool and out
  // of the fading cells before it is used.
  pool_.remove(cell);
  leaving_.removeOne(cell);
  cells_[path] = cell;
  table_.content()->insertSubview(cell, 0);
  // Undoes what `fadeOut` may have left on the cell.
  cell->setTouchTransparent(false);
  cell->setAlpha(1);
  place(*cell, path);
  table_.showState(*cell, path);
  table_.delegate()->willDisplayCell(table_, *cell, path);
  cell->show();
  if (isArriving_ && isArriving_(path)) {
    cell->setAlpha(0);
    animate(*cell, {theme::kTransitionSec, Curve::EaseIn}, [cell] { cell->setAlpha(1); });
  }
}

// The position depends on the row count, so kept cells need this after a batch too: a last row
// becomes a middle one when another is added below it.
void TableContent::place(TableCell& cell, IndexPath path) const {
  cell.setFrame(frameOf(geometry_.row(path)));
  cell.setPlacement({.grouped = table_.isGrouped(),
                     .position = positionOf(path.row, geometry_.rowCount(path.section)),
                     .separatorColor = table_.separatorColor_,
                     .rightInset = table_.indexStripWidth()});
}

// Parts still in sight move from `before` back into `sectionViews_`; whatever remains in `before`
// at the end is discarded.
void TableContent::fillSections(Band visible) {
  std::map<SectionPart, View*> before = std::exchange(sectionViews_, {});
  for (const int section : geometry_.sectionsIn(visible)) {
    for (const SectionPart& part :
         {SectionPart{section, SectionEdge::Footer}, SectionPart{section, SectionEdge::Header}}) {
      const QRectF frame = frameOf(part, visible.top);
      if (auto kept = before.extract(part)) {
        // An entry that holds null is kept as well, which saves asking the delegate again at each
        // `fill` for a part that has nothing to show.
        sectionViews_.insert(std::move(kept));
      } else if (frame.height() > 0 && table_.isCurrent()) {
        sectionViews_[part] = makeSectionView(part).release();
      } else {
        // Skips the lookup below, which would add a null entry and make a part not yet built look
        // like one with nothing to show.
        continue;
      }
      if (View* view = sectionViews_[part]) {
        table_.content()->addSubview(view);
        // Setting the same frame again would cut its animation short.
        if (view->frame() != frame) {
          view->setFrame(frame);
        }
      }
    }
  }
  for (const auto& [part, view] : before) {
    if (view) {
      view->discard();
    }
  }
}

QRectF TableContent::frameOf(Band band) const {
  return QRect(0, band.top, table_.width(), band.height());
}

// Only headers of a plain table follow the scroll position; in a grouped table they rest in place.
QRectF TableContent::frameOf(SectionPart part, int visibleTop) const {
  const auto [section, edge] = part;
  if (edge == SectionEdge::Footer) {
    return frameOf(geometry_.footer(section));
  }
  return frameOf(table_.isGrouped() ? geometry_.header(section) : geometry_.pinnedHeader(section, visibleTop));
}

}  // namespace velora::ui
