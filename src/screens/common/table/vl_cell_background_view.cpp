/*
 * Paints a grouped row's ground as one rounded rectangle with a gradient of two bands. The setters
 * store a value and request a repaint, and `draw` derives the whole shape anew from the position,
 * bands, radius and border colour.
 */
#include "screens/common/table/vl_cell_background_view.h"

namespace velora::screens {
namespace {

using ui::CellPosition;

// A default `QColor` is invalid, so bands that were left unset come out as plain surface.
QColor orSurface(const QColor& color) {
  return color.isValid() ? color : ui::theme::kSurface;
}

QLinearGradient gradientOver(const QRectF& area, const CellBands& bands) {
  // Two stops cannot share a place, so the bands meet across this sliver.
  constexpr double kSeam = 0.001;
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  // The upper band runs from 0 to 0.499 of the height and the lower one from 0.501 to 1.
  gradient.setStops({{0, orSurface(bands.top.upperEdge)},
                     {0.5 - kSeam, orSurface(bands.top.lowerEdge)},
                     {0.5 + kSeam, orSurface(bands.bottom.upperEdge)},
                     {1, orSurface(bands.bottom.lowerEdge)}});
  return gradient;
}

}  // namespace

VLCellBackgroundView::VLCellBackgroundView(CellPosition type, const CellBands& bands) : cellType_(type), bands_(bands) {
  setTouchTransparent(true);
}

void VLCellBackgroundView::setCellType(CellPosition type) {
  cellType_ = type;
  update();
}

void VLCellBackgroundView::setTopGradientColors(const GradientBand& band) {
  bands_.top = band;
  update();
}

void VLCellBackgroundView::setBottomGradientColors(const GradientBand& band) {
  bands_.bottom = band;
  update();
}

void VLCellBackgroundView::setRadius(double radius) {
  radius_ = radius;
  update();
}

void VLCellBackgroundView::setBorderColor(const QColor& color) {
  borderColor_ = color;
  update();
}

void VLCellBackgroundView::draw(QPainter& painter) {
  const bool first = cellType_ == CellPosition::Top || cellType_ == CellPosition::Single;
  const bool last = cellType_ == CellPosition::Bottom || cellType_ == CellPosition::Single;
  const double hairline = 1 / devicePixelRatioF();
  // A pen is centred on its path, so half its width inwards keeps the whole stroke in view: at a
  // pixel ratio of 2 the hairline is 0.5 and the inset 0.25.
  const double inset = hairline / 2;
  // An end that is to be square is pushed out of the view, which clips it.
  const double overhang = radius_ + 1;
  painter.setPen(QPen(borderColor_, hairline));
  painter.setBrush(gradientOver(bounds(), bands_));
  // With a radius of 10, a row in the middle of a section reaches 11 beyond both ends, which
  // leaves only the straight sides visible.
  painter.drawRoundedRect(bounds().adjusted(inset, first ? inset : -overhang, -inset, last ? -inset : overhang),
                          radius_, radius_);
  // The outline's lower edge lies outside the view here, so the line to the next row is drawn
  // separately.
  if (!last) {
    painter.fillRect(QRectF(0, height() - hairline, width(), hairline), borderColor_);
  }
}

}  // namespace velora::screens
