#pragma once

#include "ui/core/view.h"

namespace velora::ui {
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

/// From red at 0 through yellow to green at 1.
QColor colorForGpsSignal(double strength);

/// A spinner while the position is sought, and afterwards a map that is lit in the colour of the signal.
class GPSIconView : public ui::View {
public:
  GPSIconView();

  double value() const { return value_; }
  /// The signal's strength, from 0 to 1. A change too small to see is dropped.
  void setValue(double value);
  bool spinning() const { return spinning_; }
  void setSpinning(bool spinning);
  /// Turns the icon, once a second.
  void setSpinnerTime(double sec);

protected:
  void draw(QPainter& painter) override;

private:
  ui::ImageView* iconView_;
  ui::Label* gpsLabel_;
  double value_ = 0;
  bool spinning_ = false;
};

}  // namespace velora::screens
