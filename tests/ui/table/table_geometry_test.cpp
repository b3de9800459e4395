/*
 * Checks the arithmetic beneath a table without any view: where rows lie, and where they go when
 * the data changes. Sections are stacked from heights alone, then asked for bands, neighbours and
 * pinned headers. The same stacks stand for the data before and after a batch, to see whether the
 * listed changes account for the difference.
 */
#include "ui/table/table_geometry.h"

#include "ui/table/table_changes.h"

namespace velora::ui {
namespace {

using Paths = std::vector<IndexPath>;

TableGeometry tableOf(const std::vector<int>& rowCounts) {
  TableGeometry geometry;
  for (const int count : rowCounts) {
    // Each section takes 20 above its rows, 40 a row and 10 below, so an empty one still takes 30.
    geometry.addSection(20, std::vector<int>(count, 40), 10);
  }
  return geometry;
}

TEST(TableGeometry, FindsRowsByPositionAcrossHeadersAndEmptySections) {
  const TableGeometry geometry = tableOf({2, 0, 2});
  // Section 0 ends at 110 and the empty one at 140; 20 more of header puts the row at 160.
  EXPECT_EQ(geometry.row({2, 0}), (Band{160, 200}));
  // Row {0, 0} ends at 60 and is left out, while {2, 0} is in by a single point.
  EXPECT_EQ(geometry.rowsIn({60, 161}), (Paths{{0, 1}, {2, 0}}));
  EXPECT_EQ(geometry.rowsIn({-50, 20}), Paths{});
  // 105 falls in the space below section 0's rows, from 100 to 110.
  EXPECT_EQ(geometry.rowAt(105), std::nullopt);
  // Stepping skips the empty section; with no row to start from, a step back begins at the last
  // row.
  EXPECT_EQ(geometry.neighbour(IndexPath{0, 1}, 1), (IndexPath{2, 0}));
  EXPECT_EQ(geometry.neighbour(std::nullopt, -1), (IndexPath{2, 1}));
  EXPECT_EQ(geometry.neighbour(IndexPath{0, 0}, -1), std::nullopt);
}

TEST(TableGeometry, APinnedHeaderLeavesWithItsLastRow) {
  const TableGeometry geometry = tableOf({2, 2});
  EXPECT_EQ(geometry.pinnedHeader(0, -30).top, 0);
  EXPECT_EQ(geometry.pinnedHeader(0, 35).top, 35);
  // The rows of section 0 end at 100 and the header is 20 high, so it is pushed up to 80.
  EXPECT_EQ(geometry.pinnedHeader(0, 95).top, 80);
}

TEST(TableChanges, DeletionsCountBeforeAndInsertionsAfter) {
  const TableChanges changes{.deletedSections = {0},
                             .insertedSections = {1},
                             .deletedRows = {{1, 0}, {1, 2}},
                             .insertedRows = {{0, 0}, {0, 1}}};
  EXPECT_EQ(changes.rowAfter({0, 0}), std::nullopt);
  // Old section 1 becomes 0. Its row 1 loses one deleted row before it and gains two inserted
  // ones: 1 - 1 + 2 = 2.
  EXPECT_EQ(changes.rowAfter({1, 1}), (IndexPath{0, 2}));
  EXPECT_EQ(changes.rowAfter({1, 2}), std::nullopt);
  EXPECT_EQ(changes.rowAfter({1, 3}), (IndexPath{0, 3}));
  EXPECT_EQ(changes.rowAfter({2, 0}), (IndexPath{2, 0}));
  EXPECT_TRUE(changes.explain(tableOf({1, 4, 1}), tableOf({4, 7, 1})));
  EXPECT_FALSE(changes.explain(tableOf({1, 4, 1}), tableOf({3, 7, 1})));
  // The count would add up, 2 - 2 + 2 = 2, but the deleted row {1, 2} does not exist among two
  // rows.
  EXPECT_FALSE(changes.explain(tableOf({1, 2, 1}), tableOf({2, 7, 1})));
}

}  // namespace
}  // namespace velora::ui
