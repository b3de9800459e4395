#pragma once

#include <optional>

#include "screens/common/table/vl_cell_background_view.h"

namespace velora::screens {

/// The heights and grounds of a table screen's rows.
struct VLTableStyle {
  double heightForCellType(ui::CellPosition type) const;
  /// New views, for a cell to take over.
  ui::View* backgroundForCellType(ui::CellPosition type) const;
  ui::View* selectedBackgroundForCellType(ui::CellPosition type) const;

  double cellHeight;
  double onlyCellHeight = cellHeight;
  double bottomCellHeight = cellHeight;
  double cellWidth = 302;
  double titleFontSize = ui::theme::kBodyFontSize;
  /// Without bands the ground is clear.
  std::optional<CellBands> bands;
  std::optional<CellBands> selectedBands = bands;
};

extern const VLTableStyle kVLTableStyleLarge;
extern const VLTableStyle kVLTableStyleMedium;
extern const VLTableStyle kVLTableStyleSmall;
extern const VLTableStyle kVLTableStyleTrash;
extern const VLTableStyle kVLTableStyleRegistration;
extern const VLTableStyle kVLTableStyleEmpty;

}  // namespace velora::screens
