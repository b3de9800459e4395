#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/date.h"

namespace velora::platform {

/// A main-thread timer that stops when it is destroyed. Its callback may stop, restart or destroy it.
class Timer {
public:
  Timer() = default;
  ~Timer() { stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  /// Fires every `intervalSec`, first after one interval. It keeps to its beat; beats that were missed are skipped.
  void start(double intervalSec, std::function<void()> callback);
  void startAt(Date firstFire, double intervalSec, std::function<void()> callback);
  void startOnce(double delaySec, std::function<void()> callback);

  /// Moves the next firing, and with it the beat, of an active timer.
  void setFireDate(Date date);
  Date fireDate() const;

  void stop();
  bool isActive() const;

private:
  void begin(double delaySec, double intervalSec, std::function<void()> callback);
  void arm(double fireUptime);
  void disarm();
  void fire();

  std::shared_ptr<std::function<void()>> callback_;
  std::uint64_t ticket_ = 0;
  double fireUptime_ = 0;
  double intervalSec_ = 0;
};

/// Any number of one-shot calls, cancelled together and when their owner is destroyed.
class DelayedCalls {
public:
  DelayedCalls() = default;
  ~DelayedCalls() { cancelAll(); }
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  /// A delay of 0 means a later turn of the run loop.
  void after(double delaySec, std::function<void()> callback);
  void cancelAll();

private:
  std::vector<std::uint64_t> tickets_;
};

}  // namespace velora::platform
