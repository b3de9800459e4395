#pragma once

#include <functional>

#include <QAccessibleInterface>

namespace velora::ui {

/// A table of a page, or a cell of one, as a stand-in presents it: the engine's own answers, with the cells, headers
/// and captions that it names given their stand-ins, which tell where they lie in the screen's pixels.
class AccessiblePageTable : public QAccessibleTableInterface, public QAccessibleTableCellInterface {
public:
  /// `wrap` gives an object of the engine's its stand-in. `engine` answers the engine's object, whose table or cell
  /// is asked, or null once the engine has dropped it.
  AccessiblePageTable(QAccessibleInterface* (*wrap)(QAccessibleInterface*),
                      std::function<QAccessibleInterface*()> engine);

  QAccessibleInterface* caption() const override;
  QAccessibleInterface* summary() const override;
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override;
  int rowExtent() const override;
  QAccessibleInterface* table() const override;

private:
  QAccessibleTableInterface* engineTable() const;
  QAccessibleTableCellInterface* engineCell() const;
  QList<QAccessibleInterface*> wrapped(QList<QAccessibleInterface*> parts) const;

  QAccessibleInterface* (*wrap_)(QAccessibleInterface*);
  std::function<QAccessibleInterface*()> engine_;
};

}  // namespace velora::ui
