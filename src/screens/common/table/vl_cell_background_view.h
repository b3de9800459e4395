#pragma once

#include "ui/table/table_cell.h"
#include "ui/theme.h"

namespace velora::screens {

/// A vertical gradient over half of a cell.
struct GradientBand {
  QColor lowerEdge;
  QColor upperEdge;
};

struct CellBands {
  GradientBand top;
  GradientBand bottom;
};

/// The ground of a grouped row: two bands inside an outline that is rounded at the ends of the section.
class VLCellBackgroundView : public ui::View {
public:
  explicit VLCellBackgroundView(ui::CellPosition type = ui::CellPosition::Single, const CellBands& bands = {});

  ui::CellPosition cellType() const { return cellType_; }
  void setCellType(ui::CellPosition type);
  void setTopGradientColors(const GradientBand& band);
  void setBottomGradientColors(const GradientBand& band);
  void setRadius(double radius);
  void setBorderColor(const QColor& color);

protected:
  void draw(QPainter& painter) override;

private:
  ui::CellPosition cellType_;
  CellBands bands_;
  double radius_ = ui::theme::kCornerRadius;
  QColor borderColor_ = ui::theme::kSeparator;
};

}  // namespace velora::screens
