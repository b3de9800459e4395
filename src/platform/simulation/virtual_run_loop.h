#pragma once

#include <chrono>

#include "platform/run_loop.h"

namespace velora::platform {

/// A clock that moves only when told to, and then as fast as the timers can be run. It stands still while
/// `PendingWork` of the outside kind is under way, so a reply from loopback takes no virtual time. At the real pace it
/// keeps the wall clock's instead, for the machine's sensors, and runs timers only while it is told to move.
class VirtualRunLoop : public RunLoop {
public:
  enum class Pace { Timers, Real };

  /// Tuesday, 1 May 2012, 09:00 UTC.
  static constexpr Date kDefaultStart = Date::since1970(1335862800);

  explicit VirtualRunLoop(Date start = kDefaultStart, Pace pace = Pace::Timers);

  Date now() const override { return start_ + uptime(); }
  double uptime() const override;
  bool isVirtual() const override { return true; }
  bool keepsRealTime() const override { return pace_ == Pace::Real; }

  /// Runs everything that falls due in the next `seconds`; with 0, what is due now.
  void advance(double seconds);

  /// Moves the clock until `done` holds, but by `limitSec` at most. Answers whether it holds.
  bool advanceUntil(const std::function<bool()>& done, double limitSec = 600);

  /// Moves the clock until no animation, clip or other `PendingWork` is under way.
  void settle();

  /// How long, in real time, the clock waits for silent outside work before it moves on, which lets time-outs fire.
  void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

  /// Tells `listener` the time now, and again whenever outside work is about to begin and the clock has moved since:
  /// so before every request goes out, which lets a service on loopback keep this time at the cost of a call for each
  /// request, where a call for each move would cost one for every sensor reading. Empty stops it.
  void tellTime(std::function<void(Date)> listener);

private:
  void outsideWorkBegins() override;
  void callbackPosted() override;
  void runPresent();
  /// At the real pace: waits for Qt's events, but not beyond `uptime`.
  void waitUntil(double uptime) const;

  Date start_;
  Pace pace_;
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
  double uptime_ = 0;
  // Generous, because a busy build machine must not look like a stalled server.
  std::chrono::milliseconds patience_{10'000};
  std::function<void(Date)> timeListener_;
  double toldUptime_ = 0;
};

}  // namespace velora::platform
