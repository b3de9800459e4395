#pragma once

#include "model/format/number_text.h"

namespace velora::screens {

/// The numbers behind a picker's wheel: whole units in column 0 and their parts in column 1, which is narrowed while
/// column 0 stands on either end. The value always lies within the limits.
class PickerColumns {
public:
  /// The three values are in the unit that the type names. `hundredths` gives a distance a second decimal.
  PickerColumns(model::VLNumberType type, double initial, double minimum, double maximum, bool hundredths);

  int columnCount() const { return partsPerUnit_ == 1 ? 1 : 2; }
  int rowCount(int column) const;
  int selectedRow(int column) const;
  QString title(int row, int column) const;
  /// What a screen reader calls the column: the unit that its numbers count.
  QString name(int column) const;
  /// Turning column 0 keeps the value of column 1 where the limits allow.
  void select(int row, int column);

  /// The number on the column's selected row; a half step counts as 5.
  int valueOfCurrentRow(int column) const;
  double value() const;

private:
  /// All in parts.
  struct Scale {
    int partsPerUnit;
    double initial;
    double minimum;
    double maximum;
  };

  Scale scaleFor(double initial, double minimum, double maximum, bool hundredths) const;
  bool usesHalfUnitInterval() const { return partsPerUnit_ == 2; }
  int firstValue(int column) const;
  int lastValue(int column) const;
  int currentValue(int column) const { return column == 0 ? current_ / partsPerUnit_ : current_ % partsPerUnit_; }

  model::VLNumberType type_;
  bool metric_;
  int partsPerUnit_;
  int minimum_;
  int maximum_;
  int current_;
};

}  // namespace velora::screens
