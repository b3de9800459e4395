/*
 * Answers questions about a table of a page, or a cell of one, by asking the engine's object
 * afresh on each call. The stored callback gives that object, its table or cell interface is taken
 * from it, and accessible objects in the answer go through the wrap function before they are
 * returned. Numbers, strings and flags pass unchanged. No engine pointer is kept between calls, so
 * an object that has gone, or that lacks the interface, gives an empty answer instead.
 */
#include "ui/web/engine/accessible_page_table.h"

namespace velora::ui {

// Both arguments are only stored here, and the callback runs in later queries, so whatever it
// captured must live as long as this object. `AccessiblePagePart` meets that by holding this as a
// member and capturing itself.
AccessiblePageTable::AccessiblePageTable(QAccessibleInterface* (*wrap)(QAccessibleInterface*),
                                         std::function<QAccessibleInterface*()> engine)
    : wrap_(wrap), engine_(std::move(engine)) {}

// Null stands for two cases, an engine object that is gone and one that is not a table, so callers
// need a single test.
QAccessibleTableInterface* AccessiblePageTable::engineTable() const {
  QAccessibleInterface* engine = engine_();
  return engine ? engine->tableInterface() : nullptr;
}

// Looked up apart from the table, since an object may offer one interface and not the other.
QAccessibleTableCellInterface* AccessiblePageTable::engineCell() const {
  QAccessibleInterface* engine = engine_();
  return engine ? engine->tableCellInterface() : nullptr;
}

// The list is taken by value, so replacing its elements leaves the caller's list as it was. Order
// and length are kept, and a null element stays null with the `wrap` that `AccessiblePagePart`
// passes.
QList<QAccessibleInterface*> AccessiblePageTable::wrapped(QList<QAccessibleInterface*> parts) const {
  for (QAccessibleInterface*& part : parts) {
    part = wrap_(part);
  }
  return parts;
}

QAccessibleInterface* AccessiblePageTable::caption() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? wrap_(table->caption()) : nullptr;
}

QAccessibleInterface* AccessiblePageTable::summary() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? wrap_(table->summary()) : nullptr;
}

// Row and column go to the engine unchecked, so it decides what a place outside the table gives.
QAccessibleInterface* AccessiblePageTable::cellAt(int row, int column) const {
  QAccessibleTableInterface* table = engineTable();
  return table ? wrap_(table->cellAt(row, column)) : nullptr;
}

int AccessiblePageTable::selectedCellCount() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->selectedCellCount() : 0;
}

QList<QAccessibleInterface*> AccessiblePageTable::selectedCells() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? wrapped(table->selectedCells()) : QList<QAccessibleInterface*>();
}

QString AccessiblePageTable::columnDescription(int column) const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->columnDescription(column) : QString();
}

QString AccessiblePageTable::rowDescription(int row) const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->rowDescription(row) : QString();
}

int AccessiblePageTable::selectedColumnCount() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->selectedColumnCount() : 0;
}

int AccessiblePageTable::selectedRowCount() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->selectedRowCount() : 0;
}

int AccessiblePageTable::columnCount() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->columnCount() : 0;
}

int AccessiblePageTable::rowCount() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->rowCount() : 0;
}

QList<int> AccessiblePageTable::selectedColumns() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->selectedColumns() : QList<int>();
}

QList<int> AccessiblePageTable::selectedRows() const {
  QAccessibleTableInterface* table = engineTable();
  return table ? table->selectedRows() : QList<int>();
}

// False means either that the column is not selected or that there is no table left to ask.
bool AccessiblePageTable::isColumnSelected(int column) const {
  QAccessibleTableInterface* table = engineTable();
  return table && table->isColumnSelected(column);
}

bool AccessiblePageTable::isRowSelected(int row) const {
  QAccessibleTableInterface* table = engineTable();
  return table && table->isRowSelected(row);
}

// Without a table nothing is changed, and false reports that just as it reports the engine's own
// refusal.
bool AccessiblePageTable::selectRow(int row) {
  QAccessibleTableInterface* table = engineTable();
  return table && table->selectRow(row);
}

bool AccessiblePageTable::selectColumn(int column) {
  QAccessibleTableInterface* table = engineTable();
  return table && table->selectColumn(column);
}

bool AccessiblePageTable::unselectRow(int row) {
  QAccessibleTableInterface* table = engineTable();
  return table && table->unselectRow(row);
}

bool AccessiblePageTable::unselectColumn(int column) {
  QAccessibleTableInterface* table = engineTable();
  return table && table->unselectColumn(column);
}

void AccessiblePageTable::modelChange(QAccessibleTableModelChangeEvent* event) {
  if (QAccessibleTableInterface* table = engineTable()) {
    table->modelChange(event);
  }
}

bool AccessiblePageTable::isSelected() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell && cell->isSelected();
}

QList<QAccessibleInterface*> AccessiblePageTable::columnHeaderCells() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? wrapped(cell->columnHeaderCells()) : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> AccessiblePageTable::rowHeaderCells() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? wrapped(cell->rowHeaderCells()) : QList<QAccessibleInterface*>();
}

// The fallback is -1 because 0 is a real index, that of the first column.
int AccessiblePageTable::columnIndex() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? cell->columnIndex() : -1;
}

int AccessiblePageTable::rowIndex() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? cell->rowIndex() : -1;
}

// A real cell spans at least one column, so 0 cannot be mistaken for an extent.
int AccessiblePageTable::columnExtent() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? cell->columnExtent() : 0;
}

int AccessiblePageTable::rowExtent() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? cell->rowExtent() : 0;
}

QAccessibleInterface* AccessiblePageTable::table() const {
  QAccessibleTableCellInterface* cell = engineCell();
  return cell ? wrap_(cell->table()) : nullptr;
}

}  // namespace velora::ui
