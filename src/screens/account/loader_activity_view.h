#pragma once

#include "ui/core/frame_ticker.h"
#include "ui/core/image.h"
#include "ui/core/view.h"

namespace velora::screens {

/// A ring of 35 by 35 points that turns while the service is being asked.
class VLLoaderActivityView : public ui::View {
public:
  static constexpr int kSide = 35;

  VLLoaderActivityView();

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return isAnimating_; }

  QAccessible::Role accessibleRole() const override { return QAccessible::Animation; }

protected:
  void draw(QPainter& painter) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void turnWhile(bool isSeen);

  ui::Image image_;
  ui::FrameTicker ticker_;
  double degrees_ = 0;
  bool isAnimating_ = false;
};

}  // namespace velora::screens
