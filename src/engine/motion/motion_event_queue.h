#pragma once

#include <array>

#include "engine/motion/motion_types.h"

namespace velora::engine {

/// Pending events, as one counter per code.
class MotionEventQueue {
public:
  void send(MotionEvent event) { ++pending_[static_cast<int>(event)]; }
  void clear() { pending_.fill(0); }

  /// Delivers in rounds of ascending code, one of each per round, until none is left. Events that `handle` sends are
  /// delivered too.
  template <typename Handler>
  void dispatch(Handler handle) {
    for (bool handledAny = true; handledAny;) {
      handledAny = false;
      for (int code = 0; code < kMotionEventCodes; ++code) {
        if (pending_[code] > 0) {
          --pending_[code];
          handle(static_cast<MotionEvent>(code));
          handledAny = true;
        }
      }
    }
  }

private:
  std::array<int, kMotionEventCodes> pending_{};
};

}  // namespace velora::engine
