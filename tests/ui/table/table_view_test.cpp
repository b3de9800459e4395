/*
 * Drives a shown table as a user would, by finger, keys and screen reader, and checks which rows
 * are in sight, selected or focused afterwards. Most of the risk lies in cells that are reused,
 * replaced or deleted while something is still going on in them, so several tests reload from
 * within a callback or in the middle of a gesture. Data lives in the fixture's lists, which a test
 * changes before it tells the table. Fixed points in the gestures depend on the window's size and
 * on rows 44 points high.
 */
#include "tests/ui/table/name_table.h"
#include "ui/controls/button.h"
#include "ui/table/table_search.h"
#include "ui/text/text_field.h"

namespace velora::ui {
namespace {

using TableViewTest = NameTableTest;

TEST_F(TableViewTest, TenThousandRowsNeedOneScreenOfCells) {
  sections = {numbered(10000)};
  showTable();
  finger.flick({160, 450}, {160, 100});
  settle();
  // The finger travels 350 points, about eight rows, so getting past row 30 takes the momentum
  // after its release.
  EXPECT_GT(table->visibleRows().front().row, 30);
  tap(u"Run 9999"_s);
  table->reloadData();
  tap(u"Run 3"_s);
  EXPECT_EQ(selected, (QStringList{u"Run 9999"_s, u"Run 3"_s}));
  // Nine whole rows of 44 fit in 416 points; three more cells are allowed for partly shown rows
  // and spares, 12 in all for 10000 rows.
  EXPECT_LE(cellsMade.size(), 416 / 44 + 3);

  const QPointF before = table->contentOffset();
  // The last row is Run 9999, so this name is nowhere; looking for it must leave the table where
  // it was.
  EXPECT_FALSE(tryTap(u"Run 10000"_s));
  EXPECT_EQ(table->contentOffset(), before);
}

TEST_F(TableViewTest, ADragGoesOnAfterThePressedCellIsDeleted) {
  sections = {numbered(100)};
  reuseIdentifier.clear();
  showTable();
  finger.press({160, 400});
  finger.moveTo({160, 350});
  // The reload comes while the finger is down, after the first 50 points of the drag.
  table->reloadData();
  wait(0.2);
  finger.moveTo({160, 200});
  // Holding still before the release leaves no speed for a flick, so the offset can be compared
  // exactly: 400 - 200 = 200.
  wait(0.2);
  finger.release({160, 200});
  EXPECT_EQ(table->contentOffset().y(), 200);
  EXPECT_FALSE(table->isDragging());
}

TEST_F(TableViewTest, ADragOrATouchOnAPinnedHeaderSelectsNothing) {
  sections = {numbered(30)};
  headers = {u"May"_s};
  showTable();
  drag({160, 400}, {160, 200});
  EXPECT_TRUE(shows(u"May"_s));
  // After the scroll, rows lie beneath the pinned header at this point, and the touch must not
  // reach them.
  tapAt({160, 70});
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_EQ(table->selectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ACellsOwnButtonMayReloadTheTableAndBeReplacedByThat) {
  sections = {numbered(3)};
  decorate = [this](TableCell& cell, IndexPath path) {
    // The path is captured by value and is right only until the data changes; the reload in the
    // action gives the remaining rows new buttons with new paths.
    auto* button = new Button(u"Drop "_s + nameAt(path), ButtonStyle::Normal, [this, path] {
      sections[0].removeAt(path.row);
      // This replaces the very button whose action is running, so nothing captured may be used
      // after it.
      table->reloadData();
    });
    cell.setAccessoryView(button);
  };
  showTable();
  tap(u"Drop Run 2"_s);
  tap(u"Drop Run 0"_s);
  EXPECT_EQ(shownNames(), QStringList{u"Run 1"_s});
  // A press on a button inside a row does not count as a press on the row.
  EXPECT_TRUE(selected.isEmpty());
}

TEST_F(TableViewTest, AReloadWhileCellsAreBuiltNeverAsksForRowsThatAreGone) {
  sections = {numbered(8)};
  decorate = [this](TableCell& cell, IndexPath path) {
    // The fixture names a row past the end of the data "stale", so this fails if a cell is asked
    // for after its row has gone.
    EXPECT_NE(cell.textLabel()->text(), u"stale"_s);
    if (path.row == 4) {
      // Cuts the data from 8 rows to 2 in the middle of a layout. Row 4 no longer exists
      // afterwards, so the hook does not reload again.
      sections[0].resize(2);
      table->reloadData();
    }
  };
  showTable();
  EXPECT_EQ(shownNames(), numbered(2));
}

TEST_F(TableViewTest, ATextBeingEditedSurvivesAReload) {
  sections = {numbered(3)};
  decorate = [](TableCell& cell, IndexPath path) {
    // A reused cell keeps the views added to it, so the field is added only once; a second one
    // would hide the text being edited.
    if (!cell.viewWithTag(7)) {
      cell.contentView()->add<TextField>({160, 4, 150, 36}, u"Note %1"_s.arg(path.row))->setTag(7);
    }
  };
  showTable();
  tap(u"Note 1"_s);
  type(u"hi"_s);
  table->reloadData();
  // There is no tap after the reload, so the letters arrive only if the field has kept both its
  // text and the focus.
  type(u"lly"_s);
  EXPECT_EQ(table->cellAt({0, 1})->viewWithTag<TextField>(7)->text(), u"hilly"_s);
}

TEST_F(TableViewTest, RowsAreDeletedBySwipeInEditModeAndByKey) {
  sections = {numbered(5)};
  showTable();
  drag({250, 86}, {150, 86});
  // A touch on another row puts the Delete button away and, as the check on the selection further
  // down shows, selects nothing.
  tapAt({100, 180});
  EXPECT_FALSE(shows(u"Delete"_s));
  drag({250, 130}, {150, 130});
  tap(u"Delete"_s);
  EXPECT_EQ(shownNames(), (QStringList{u"Run 0"_s, u"Run 2"_s, u"Run 3"_s, u"Run 4"_s}));

  table->setEditing(true);
  settle();
  // In edit mode a tap on the row itself does nothing; the one at its left edge brings up Delete.
  tapAt({160, 86});
  tapAt({20, 86});
  tap(u"Delete"_s);
  table->setEditing(false);
  EXPECT_TRUE(selected.isEmpty());

  // Down and Return select Run 2. The next Down reaches Run 3, which Delete and Return remove,
  // without that last Return selecting another row.
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Delete, Qt::Key_Return}) {
    pressKey(key);
  }
  EXPECT_EQ(selected, QStringList{u"Run 2"_s});
  EXPECT_EQ(shownNames(), (QStringList{u"Run 2"_s, u"Run 4"_s}));
}

TEST_F(TableViewTest, ABatchKeepsSurvivingCellsAndTheSelection) {
  sections = {{u"a"_s}, {u"b"_s, u"c"_s, u"d"_s}};
  headers = {u"First"_s, u"Second"_s};
  showTable(TableStyle::Grouped);
  table->selectRow({1, 2});
  const TableCell* survivor = table->cellAt({1, 2});

  table->beginUpdates();
  // The data takes its final shape before endUpdates, when the table compares it with the changes.
  sections = {{u"x"_s, u"y"_s, u"B"_s, u"d"_s}};
  headers = {u"Second"_s};
  // Insertions use the new numbering and deletions and reloads the old one, so the calls may come
  // in any order. Row d goes from {1, 2} to {0, 3}: one deleted before it, two inserted.
  table->insertRows({{0, 0}, {0, 1}});
  table->deleteSection(0);
  table->deleteRows({{1, 1}});
  table->reloadRows({{1, 0}});
  table->endUpdates();
  settle();
  EXPECT_EQ(texts().mid(texts().indexOf(u"Second"_s) + 1), sections[0]);
  EXPECT_FALSE(shows(u"First"_s));
  EXPECT_EQ(table->selectedRow(), (IndexPath{0, 3}));
  // The same cell object must still show the row, not a new cell with the same text.
  EXPECT_EQ(table->cellAt({0, 3}), survivor);

  sections = {{u"only"_s}};
  // One deletion from four rows would leave three, but the data holds one, and there is no section
  // 4.
  table->deleteRows({{0, 0}, {4, 4}});
  settle();
  EXPECT_EQ(shownNames(), sections[0]) << "changes that do not match the data fall back to a reload";
}

TEST_F(TableViewTest, TheIndexStripJumpsToSections) {
  sections = {numbered(20), numbered(20), numbered(20)};
  index = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
  showTable();
  tap(u"B"_s);
  EXPECT_EQ(table->visibleRows().front(), (IndexPath{1, 0}));
  // The fourth title has no section behind it, so the table stays at section 1.
  tap(u"D"_s);
  EXPECT_EQ(table->visibleRows().front(), (IndexPath{1, 0}));
  // Sliding along the strip jumps as the finger passes the titles, and ends on the first.
  drag({310, 270}, {310, 100});
  EXPECT_EQ(table->visibleRows().front(), (IndexPath{0, 0}));
}

TEST_F(TableViewTest, ASearchCoversTheTableWithItsResultsUntilCancelled) {
  sections = {numbered(30)};
  showTable();
  TableSearch* search = TableSearch::attachTo(*table, this);
  // The table and its results share this delegate and these lists, so filtering changes the data
  // under the covered table too; hence the full list and the reload at the end.
  search->onTextChange = [this](const QString& text) { sections = {numbered(30).filter(text)}; };
  search->onEnd = [this] {
    sections = {numbered(30)};
    table->reloadData();
  };
  tap(u"Search"_s);
  type(u"27"_s);
  tap(u"Run 27"_s);
  EXPECT_FALSE(shows(u"No Results"_s));
  // The row's tap has not ended the search: this adds to the text, making "27x", which matches
  // nothing.
  type(u"x"_s);
  EXPECT_TRUE(shows(u"No Results"_s));
  tap(u"Cancel"_s);
  EXPECT_EQ(search->text(), QString());
  tap(u"Run 29"_s);
  EXPECT_EQ(selected, (QStringList{u"Run 27"_s, u"Run 29"_s}));
}

TEST_F(TableViewTest, TabAndTheArrowsReachEveryRowInReadingOrderAsFarAsTheyGo) {
  sections = {numbered(3), numbered(30)};
  decorate = [](TableCell& cell, IndexPath path) {
    cell.setAccessoryView(path == IndexPath{0, 1} ? new Button(u"Edit"_s, ButtonStyle::Normal) : nullptr);
  };
  showTable(TableStyle::Grouped);
  QStringList reached;
  // 33 rows and one button make 34 stops.
  for (int i = 0; i < 34; ++i) {
    pressKey(Qt::Key_Tab);
    reached << focusedName();
  }
  EXPECT_EQ(reached.mid(0, 4), (QStringList{u"Run 0"_s, u"Run 1"_s, u"Edit"_s, u"Run 2"_s}));
  EXPECT_EQ(reached.mid(4), numbered(30));

  // From Run 29 of the second section, Backtab and two Ups lead to Run 26.
  for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}) {
    pressKey(key);
  }
  EXPECT_EQ(selected, QStringList{u"Run 26"_s});
  // The focused row has gone out of sight, and its cell to another row.
  table->scrollToRow({0, 0});
  reached.clear();
  // Tab starts afresh from the first row in sight, not from the row focused before the scroll.
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right}) {
    pressKey(key);
    reached << focusedName();
  }
  // Up and Down go from row to row past a row's own controls, which the other arrows reach.
  EXPECT_EQ(reached, (QStringList{u"Run 0"_s, u"Run 1"_s, u"Run 2"_s, u"Run 1"_s, u"Run 0"_s, u"Run 1"_s}));
}

TEST_F(TableViewTest, AScreenReaderReadsTheRowsInReadingOrderAndPressesThem) {
  sections = {numbered(5)};
  decorate = [](TableCell& cell, IndexPath path) {
    cell.detailTextLabel()->setText(path.row == 2 ? u"5 km"_s : QString());
    cell.setAccessory(path.row == 4 ? Accessory::Checkmark : Accessory::Chevron);
  };
  showTable();
  // Cells are raised as they are built, from the bottom up.
  EXPECT_EQ(readerNames(QAccessible::ListItem),
            (QStringList{u"Run 0"_s, u"Run 1"_s, u"Run 2 5 km"_s, u"Run 3"_s, u"Run 4"_s}));
  QAccessibleInterface* row = readerNode(QAccessible::ListItem, u"Run 3"_s);
  ASSERT_TRUE(row);
  ASSERT_TRUE(row->actionInterface());
  // Pressing comes first, as some tools offer only the first action.
  EXPECT_EQ(row->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(row->state().selected);
  row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(selected, QStringList{u"Run 3"_s});
  EXPECT_TRUE(row->state().selected);
  // Run 4 was never pressed: its checkmark alone makes it read as selected.
  EXPECT_TRUE(readerNode(QAccessible::ListItem, u"Run 4"_s)->state().selected);
  EXPECT_FALSE(readerNode(QAccessible::ListItem, u"Run 0"_s)->state().selected);

  row->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_TRUE(row->state().focused);
  table->setEditing(true);
  EXPECT_FALSE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// A row of which less than half is in sight, cut by its list's edge or covered by a bar or a banner over it, is not
// reported as showing, and a view that is clear covers nothing.
TEST_F(TableViewTest, ARowMostlyOutOfSightIsNotReportedShowing) {
  sections = {numbered(10)};
  showTable();
  const int row = static_cast<int>(table->rowHeight());
  View& screen = *table->superview();
  table->setFrame(0, 0, 320, 4 * row + row / 4);
  // With rows of 44 this spans 58 to 102: it hides 30 points of Run 1 but only 14 of Run 2, which
  // still counts as showing.
  screen.add<View>({0, 1.0 * row + row / 3, 320, 1.0 * row})->setBackgroundColor(Qt::red);
  // Lies over the whole of Run 0 but has no background, so it must not hide it.
  screen.add<View>({0, 0, 320, 1.0 * row});
  settle();
  QStringList shown;
  for (const QAccessibleInterface* node : readerNodes(QAccessible::ListItem)) {
    if (!node->state().offscreen) {
      shown << node->text(QAccessible::Name);
    }
  }
  EXPECT_EQ(shown, (QStringList{u"Run 0"_s, u"Run 2"_s, u"Run 3"_s})) << "Run 1 is covered, Run 4 cut";
}

// A row named by its labels keeps only its controls below it, however deep they sit; a row given a name of its own
// keeps its labels too, since nothing else reads them.
TEST_F(TableViewTest, ARowNamedByItsLabelsListsOnlyItsControls) {
  sections = {numbered(3)};
  decorate = [](TableCell& cell, IndexPath path) {
    cell.detailTextLabel()->setText(u"5 km"_s);
    if (path.row == 1) {
      // The button sits in a view without a name, to show that it is found below the row's direct
      // accessory.
      auto* holder = new View;
      holder->setFrame({0, 0, 80, 30});
      auto* button = new Button(u"Drop"_s, ButtonStyle::Normal, [] {});
      button->setFrame({0, 0, 80, 30});
      holder->addSubview(button);
      cell.setAccessoryView(holder);
    }
    if (path.row == 2) {
      cell.setAccessibleName(u"Third run"_s);
    }
  };
  showTable();
  // A child without a name is replaced by the names beneath it, so the result does not depend on
  // unnamed layers. The type is spelled out because the lambda calls itself.
  const std::function<QStringList(const QAccessibleInterface*)> childNames = [&](const QAccessibleInterface* node) {
    QStringList names;
    for (int index = 0; index < node->childCount(); ++index) {
      const QAccessibleInterface* child = node->child(index);
      names << (child->text(QAccessible::Name).isEmpty() ? childNames(child)
                                                         : QStringList{child->text(QAccessible::Name)});
    }
    return names;
  };
  QAccessibleInterface* plain = readerNode(QAccessible::ListItem, u"Run 0 5 km"_s);
  ASSERT_TRUE(plain);
  EXPECT_THAT(childNames(plain), testing::IsEmpty());
  QAccessibleInterface* withButton = readerNode(QAccessible::ListItem, u"Run 1 5 km"_s);
  ASSERT_TRUE(withButton);
  ASSERT_EQ(childNames(withButton), QStringList{u"Drop"_s});
  // The tree must agree in both directions: the child the row lists has to name that row as its
  // parent, not the holder in between.
  EXPECT_EQ(withButton->child(0)->parent()->object(), withButton->object());
  EXPECT_EQ(withButton->indexOfChild(withButton->child(0)), 0);
  QAccessibleInterface* named = readerNode(QAccessible::ListItem, u"Third run"_s);
  ASSERT_TRUE(named);
  EXPECT_EQ(childNames(named), (QStringList{u"Run 2"_s, u"5 km"_s}));
}

}  // namespace
}  // namespace velora::ui
