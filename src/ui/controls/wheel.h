#pragma once

#include "platform/tracked.h"
#include "ui/core/view.h"

namespace velora::ui {

class Wheel;
class WheelColumn;

class WheelDelegate : public virtual platform::Tracked {
public:
  virtual int numberOfColumns(Wheel& /*wheel*/) { return 1; }
  virtual int numberOfRows(Wheel& wheel, int column) = 0;
  virtual QString titleForRow(Wheel& wheel, int row, int column) = 0;
  /// With none, the columns share the wheel's width.
  virtual std::optional<double> widthForColumn(Wheel& /*wheel*/, int /*column*/) { return std::nullopt; }
  /// What a screen reader calls the column, such as "Minutes".
  virtual QString nameForColumn(Wheel& /*wheel*/, int /*column*/) { return {}; }
  /// The runner turned the column to another row.
  virtual void didSelectRow(Wheel& /*wheel*/, int /*row*/, int /*column*/) {}
};

/// Spinning columns from which a value is picked. Rows and columns that do not exist are clamped or ignored.
class Wheel : public View {
public:
  static constexpr int kHeight = 216;

  Wheel();

  /// Loads the columns at once.
  void setDelegate(WheelDelegate* delegate);
  /// Both keep the selected rows where they can.
  void reloadAllColumns();
  void reloadColumn(int column);

  int columnCount() const { return static_cast<int>(columns_.size()); }
  int rowCount(int column) const;
  int selectedRow(int column) const;
  /// Does not tell the delegate.
  void selectRow(int row, int column, bool animated = false);

  /// Takes a row's title, looked for from the left, or "30 in column 2" to name the column, counted from 1.
  std::optional<QPoint> locate(const QString& text) override;

protected:
  void layoutSubviews() override;
  void draw(QPainter& painter) override;

private:
  void addColumn();

  platform::WeakRef<WheelDelegate> delegate_;
  QList<WheelColumn*> columns_;
};

}  // namespace velora::ui
