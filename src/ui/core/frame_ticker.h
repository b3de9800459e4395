#pragma once

#include <functional>
#include <optional>

#include "platform/pending_work.h"
#include "platform/timer.h"

namespace velora::ui {

/// Calls back once a frame on the application's clock. The callback may stop, restart or destroy the ticker.
class FrameTicker {
public:
  static constexpr double kFrameSec = 1.0 / 60;

  enum class Kind {
    /// Comes to rest by itself, so tests and scripts wait for it.
    Transient,
    /// Goes on until told otherwise, like a spinner.
    Endless,
  };

  /// The callback gets the time since the start.
  void start(std::function<void(double elapsedSec)> onFrame, Kind kind = Kind::Transient);
  void stop();
  bool isRunning() const { return timer_.isActive(); }

private:
  platform::Timer timer_;
  std::optional<platform::PendingWork> pending_;
};

}  // namespace velora::ui
