#pragma once

#include "screens/common/widgets/vl_multi_label.h"
#include "screens/home/spinning_column.h"
#include "ui/core/frame_ticker.h"

namespace velora::screens {

/// A number that rolls up to its new value like an odometer. Any other text is simply shown.
class SpinningLabel : public VLMultiLabel {
public:
  using VLMultiLabel::VLMultiLabel;

  void setText(const QString& text) override { setText(text, false); }
  /// With `animated`, call `startAnimation` before the label is next drawn, or the new digits just appear.
  void setText(const QString& text, bool animated);

  /// Does nothing while the label is hidden, or when the number has gone down.
  void startAnimation();
  void stopAnimation();
  bool animating() const { return ticker_.isRunning(); }

protected:
  double contentWidth() override;
  void drawContent(QPainter& painter, const QPointF& origin) override;

private:
  QImage digitImage(int digit) { return imageForString(QString::number(digit)); }
  QImage periodImage();
  double columnWidth();
  double digitsWidth();
  void drawColumns(QPainter& painter, const QPointF& origin);
  void drawFadedColumns(QPainter& painter, const QPointF& origin);

  SpinningColumns number_ = SpinningColumns::fromText(text());
  ui::FrameTicker ticker_;
  double progress_ = 0;
};

}  // namespace velora::screens
