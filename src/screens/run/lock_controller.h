#pragma once

#include "platform/date.h"
#include "ui/shell/screen.h"

namespace velora::screens {

class RunFigures;
class UnlockSlider;

/// Covers the in-run screen with its figures alone. It ignores all touches but a slide to unlock and a double tap.
class LockController : public ui::Screen {
public:
  explicit LockController(ui::Orientation orientation);

  std::function<void()> onDoubleTap;

  /// For the in-run screen to keep current.
  RunFigures& figures();

  ui::Orientation orientation() const override { return orientation_; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void countTap(const QPointF& position);

  const ui::Orientation orientation_;
  RunFigures* figures_ = nullptr;
  UnlockSlider* slider_ = nullptr;
  QPointF touchStart_;
  /// The tap that a second would make a double one.
  std::optional<platform::Date> firstTap_;
};

}  // namespace velora::screens
