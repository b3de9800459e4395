#pragma once

#include "ui/core/view.h"

namespace velora::ui {
class Label;
}

namespace velora::screens {

/// A band for the top of a map that says what the route's colours mean, the fastest at the left.
class PaceLegendView : public ui::View {
public:
  static constexpr double kHeight = 40;

  using ColorForRatio = QColor (*)(float);
  /// Without colours it leaves its top edge clear, for a scale that another view draws.
  explicit PaceLegendView(ColorForRatio colors = nullptr);

  /// In meters per second.
  void setSpeeds(double fastest, double slowest);
  /// Leaves only the scale.
  void setLabelsHidden(bool hidden) { plate_->setVisible(!hidden); }

protected:
  void draw(QPainter& painter) override;
  void layoutSubviews() override;

private:
  ui::Label* addCaption(const QString& name, const QString& text);
  ui::Label* addValue(const QString& name);

  ColorForRatio colors_;
  ui::View* plate_;
  ui::Label* fastestLabel_;
  ui::Label* fastestValueLabel_;
  ui::Label* slowestLabel_;
  ui::Label* slowestValueLabel_;
};

}  // namespace velora::screens
