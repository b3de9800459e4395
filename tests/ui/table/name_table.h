/*
 * Serves a table from plain lists of strings, so that a test sets the data, shows the table and
 * then reads back what it drew and reported. The fixture is the table's own delegate: the table
 * asks it for counts, titles and cells, and reports taps and deletions to it. Changing the lists
 * alone does not tell the table anything, so a test follows a change with a reload or a matching
 * update.
 */
#pragma once

#include "support/ui/test_window.h"
#include "ui/controls/label.h"
#include "ui/table/table_view.h"

namespace velora::ui {

/// A fixture whose table shows sections of names, each of which can be deleted.
class NameTableTest : public test::WindowTest, public TableDelegate {
protected:
  // Lists and hooks needed in the first layout must be set before this call, since settling may
  // already build cells.
  void showTable(TableStyle style = TableStyle::Plain) {
    View& screen = showBlank(u"Friends"_s);
    table = screen.add<TableView>(screen.bounds(), style);
    table->setDelegate(this);
    settle();
  }

  static QStringList numbered(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
      names << u"Run %1"_s.arg(i);
    }
    return names;
  }

  int numberOfSections(TableView&) override { return static_cast<int>(sections.size()); }
  int numberOfRows(TableView&, int section) override { return static_cast<int>(sections.at(section).size()); }
  // A section beyond the end of the headers gets an empty title, so tests without headers can
  // leave the list empty.
  QString titleForHeader(TableView&, int section) override { return headers.value(section); }
  QStringList indexTitles(TableView&) override { return index; }
  bool canDeleteRow(TableView&, IndexPath) override { return true; }
  void didSelectRow(TableView&, IndexPath path) override { selected << nameAt(path); }

  TableCell* cellForRow(TableView& view, IndexPath path) override {
    TableCell* cell = view.reusableCell(reuseIdentifier, CellStyle::Value);
    // A reused cell has the same address and adds nothing, so the size of the set is the number of
    // distinct cells handed out.
    cellsMade.insert(cell);
    cell->textLabel()->setText(nameAt(path));
    // Runs after the name is set, so a hook can read the label or replace it.
    if (decorate) {
      decorate(*cell, path);
    }
    return cell;
  }

  void commitDeletion(TableView& view, IndexPath path) override {
    // The data shrinks first, so that the counts the table asks for agree with the deletion it is
    // told of.
    sections[path.section].removeAt(path.row);
    view.deleteRows({path});
  }

  // A row past the end yields a marker instead of failing, but a section past the end throws.
  QString nameAt(IndexPath path) const { return sections.at(path.section).value(path.row, u"stale"_s); }

  /// The names on the cells in sight, from the top.
  QStringList shownNames() const {
    QStringList names;
    for (const IndexPath path : table->visibleRows()) {
      TableCell* cell = table->cellAt(path);
      // Checks on the way that each cell lies exactly where the table says its row is.
      EXPECT_EQ(QRectF(cell->geometry()), table->rectForRow(path));
      names << cell->textLabel()->text();
    }
    return names;
  }

  TableView* table = nullptr;
  std::vector<QStringList> sections;
  QString reuseIdentifier = u"Name"_s;
  QStringList headers;
  QStringList index;
  QStringList selected;
  std::set<const TableCell*> cellsMade;
  std::function<void(TableCell&, IndexPath)> decorate;
};

}  // namespace velora::ui
