#pragma once

#include <QPixmap>

#include "ui/core/tween.h"
#include "ui/core/view.h"

namespace velora::ui {

enum class Transition { None, Push, Pop, Cover, Uncover, Flip, FlipBack, Dissolve };

/// Lies over its parent, takes its touches, and plays the change from an earlier picture of it to how it looks now.
/// Moving two pictures is smooth however much the screens hold.
class TransitionView : public View {
public:
  TransitionView(QPixmap before, Transition transition, std::function<void()> done);

protected:
  void draw(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* /*event*/) override {}

private:
  void step(double progress);
  void drawSlide(QPainter& painter, const QPixmap& under, const QPixmap& over, double covered) const;
  void drawFlip(QPainter& painter) const;

  QPixmap before_;
  QPixmap after_;
  Transition transition_;
  double progress_ = 0;
  bool takingPicture_ = false;
  Tween tween_;
};

}  // namespace velora::ui
