/*
 * Drives the callback from a timer with the time since `start`, and holds pending work beside it
 * while a transient ticker runs.
 */
#include "ui/core/frame_ticker.h"

#include "platform/run_loop.h"

namespace velora::ui {

void FrameTicker::start(std::function<void(double)> onFrame, Kind kind) {
  // Also drops the pending work of an earlier run, which an endless one must not keep.
  stop();
  if (kind == Kind::Transient) {
    pending_.emplace(platform::PendingWork::Kind::OnClock);
  }
  const platform::RunLoop& loop = platform::RunLoop::main();
  timer_.start(kFrameSec,
               [&loop, start = loop.uptime(), onFrame = std::move(onFrame)] { onFrame(loop.uptime() - start); });
}

void FrameTicker::stop() {
  timer_.stop();
  pending_.reset();
}

}  // namespace velora::ui
