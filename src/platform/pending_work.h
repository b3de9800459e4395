#pragma once

#include <chrono>

namespace velora::platform {

/// Tells the virtual run loop, for as long as it lives, that something is under way. Hold one in a `std::optional`.
/// Main thread only. Make one for outside work before starting it, since the loop may first tell a service the time.
class PendingWork {
public:
  enum class Kind {
    /// Ends as the clock moves on, like an animation or a clip. Settling moves the clock until it has.
    OnClock,
    /// Takes real time, like a request on a socket. The clock stands still for it, unless it stalls.
    Outside,
  };

  explicit PendingWork(Kind kind);
  ~PendingWork();
  PendingWork(const PendingWork&) = delete;
  PendingWork& operator=(const PendingWork&) = delete;

  /// Outside work has shown a sign of life.
  void progressed();

  static bool anyOnClock();
  /// Whether there is outside work that has shown a sign of life within `patience`.
  static bool anyOutside(std::chrono::milliseconds patience);

private:
  Kind kind_;
  std::chrono::steady_clock::time_point lastProgress_;
};

}  // namespace velora::platform
