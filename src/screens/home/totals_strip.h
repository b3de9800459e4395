#pragma once

#include "screens/home/home_totals.h"
#include "ui/core/view.h"

namespace velora::ui {
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

/// The line of Home with the number of runs, the pace, the time and the calories. It is as wide as the screen.
class TotalsStrip : public ui::View {
public:
  static constexpr double kHeight = 44;

  TotalsStrip();

  void showTotals(const HomeTotals& totals);

private:
  /// An icon and a value, which together are centred over their caption while the value is as wide as `usualText`.
  struct Figure {
    ui::ImageView* icon = nullptr;
    ui::Label* value = nullptr;
    QString caption;
    double centerX = 0;
    QString usualText;
  };

  Figure addFigure(const QString& name, const QString& caption, double centerX, const QString& usualText);
  /// `leftShare` of the width beyond the usual goes to the left.
  static void showValue(const Figure& figure, const QString& text, double leftShare = 0.5);

  Figure workoutCount_;
  Figure pace_;
  Figure duration_;
  Figure calories_;
};

}  // namespace velora::screens
