#pragma once

#include <functional>

#include "platform/tracked.h"
#include "ui/core/animation.h"
#include "ui/core/frame_ticker.h"

namespace velora::ui {

/// Moves a number from 0 to 1 on the application's clock, for what a view draws itself. Hold it as a member: it stops
/// when it is destroyed, which its callbacks may do.
class Tween {
public:
  /// Replaces the movement under way, whose `done` is then never called. The last step is exactly 1.
  void start(Timing timing, std::function<void(double progress)> step, std::function<void()> done = {});
  void stop() { ticker_.stop(); }
  bool isRunning() const { return ticker_.isRunning(); }

private:
  FrameTicker ticker_;
  platform::Lifetime movement_;
};

}  // namespace velora::ui
