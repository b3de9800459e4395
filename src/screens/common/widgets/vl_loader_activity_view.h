/*
 * Declares a view that keeps the wish to turn apart from whether it can be seen, so that it
 * resumes by itself when shown again.
 */
#pragma once

#include "ui/core/frame_ticker.h"
#include "ui/core/view.h"

namespace velora::screens {

/// The application's own turning ring, 35 points across. Stopped, it stays in sight.
class VLLoaderActivityView : public ui::View {
public:
  VLLoaderActivityView();

  void startAnimating() { setAnimating(true); }
  void stopAnimating() { setAnimating(false); }
  void setAnimating(bool animating);
  // Stays true while the view is hidden and the ticker stands still.
  bool isAnimating() const { return animating_; }

  QAccessible::Role accessibleRole() const override { return QAccessible::Animation; }

protected:
  void draw(QPainter& painter) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void turnWhile(bool seen);

  ui::FrameTicker ticker_;
  double degrees_ = 0;
  bool animating_ = false;
};

}  // namespace velora::screens
