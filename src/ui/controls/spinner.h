#pragma once

#include "ui/core/frame_ticker.h"
#include "ui/core/view.h"

namespace velora::ui {

enum class SpinnerStyle { White, Gray, LargeWhite };

/// A turning ring for work of unknown length. It starts out stopped, and so hidden, at its style's size.
class Spinner : public View {
public:
  explicit Spinner(SpinnerStyle style = SpinnerStyle::White);

  void startAnimating() { setAnimating(true); }
  void stopAnimating() { setAnimating(false); }
  void setAnimating(bool animating);
  bool isAnimating() const { return animating_; }
  void setHidesWhenStopped(bool hides);

  QSize sizeHint() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::Animation; }

protected:
  void draw(QPainter& painter) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void turnWhile(bool seen);

  SpinnerStyle style_;
  FrameTicker ticker_;
  double turns_ = 0;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace velora::ui
