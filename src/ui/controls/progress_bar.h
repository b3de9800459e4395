#pragma once

#include "ui/core/tween.h"
#include "ui/core/view.h"
#include "ui/theme.h"

namespace velora::ui {

/// How much of some work is done. The bar fills its frame.
class ProgressBar : public View {
public:
  ProgressBar();

  double progress() const { return progress_; }
  /// Kept from 0 to 1; what is not a number counts as 0.
  void setProgress(double progress, bool animated = false);
  const QColor& tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);

  QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }

protected:
  /// Lags behind `progress` during an animation.
  double shownProgress() const { return shown_; }
  void draw(QPainter& painter) override;

private:
  void showProgress(double progress);

  double progress_ = 0;
  double shown_ = 0;
  QColor tintColor_ = theme::kGreen;
  Tween movement_;
};

}  // namespace velora::ui
