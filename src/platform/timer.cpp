/*
 * Turns dates and delays into uptimes on the main run loop, and holds a ticket for each scheduled
 * call. The starting methods meet in `begin`, and every later change of firing time goes through
 * `arm`, which cancels the old ticket first.
 */
#include "platform/timer.h"

#include "platform/run_loop.h"

namespace velora::platform {
namespace {

// A repeating timer without an interval would keep the virtual clock from ever moving.
constexpr double kShortestIntervalSec = 0.001;

}  // namespace

void Timer::start(double intervalSec, Callback callback) {
  begin(intervalSec, std::max(kShortestIntervalSec, intervalSec), std::move(callback));
}

void Timer::startAt(Date firstFire, double intervalSec, Callback callback) {
  begin(firstFire - Date::now(), std::max(kShortestIntervalSec, intervalSec), std::move(callback));
}

void Timer::startOnce(double delaySec, Callback callback) {
  // The interval of 0 is what marks a one-shot timer for `fire`.
  begin(delaySec, 0, std::move(callback));
}

void Timer::setFireDate(Date date) {
  // An inactive timer ignores the new date, so this can't revive one that was stopped.
  if (isActive()) {
    arm(RunLoop::main().uptime() + (date - Date::now()));
  }
}

Date Timer::fireDate() const {
  return Date::now() + (fireUptime_ - RunLoop::main().uptime());
}

void Timer::stop() {
  disarm();
  callback_.reset();
}

bool Timer::isActive() const {
  const RunLoop* loop = RunLoop::sharedOrNull();
  return loop && loop->isScheduled(ticket_);
}

void Timer::begin(double delaySec, double intervalSec, Callback callback) {
  callback_ = std::make_shared<Callback>(std::move(callback));
  intervalSec_ = intervalSec;
  arm(RunLoop::main().uptime() + delaySec);
}

void Timer::arm(double fireUptime) {
  disarm();
  fireUptime_ = fireUptime;
  ticket_ = RunLoop::main().schedule(fireUptime, [this] { fire(); });
}

void Timer::disarm() {
  if (RunLoop* loop = RunLoop::sharedOrNull()) {
    loop->cancel(std::exchange(ticket_, 0));
  }
}

void Timer::fire() {
  // This copy keeps the callback alive while it runs, even if it stops, restarts or destroys the
  // timer; no member may be touched after the call.
  const std::shared_ptr<Callback> callback = callback_;
  if (intervalSec_ > 0) {
    const double missedBeats = std::floor((RunLoop::main().uptime() - fireUptime_) / intervalSec_);
    // Due at 10 with an interval of 1 but run at 13.4, it has missed 3 beats and is armed for 14.
    // Arming comes before the call, so that a stop inside the callback holds.
    arm(fireUptime_ + (missedBeats + 1) * intervalSec_);
  } else {
    callback_.reset();
  }
  (*callback)();
}

void DelayedCalls::after(double delaySec, Callback callback) {
  RunLoop& loop = RunLoop::main();
  // Tickets of calls no longer scheduled are dropped here, or the list would grow with every call.
  std::erase_if(tickets_, [&](auto ticket) { return !loop.isScheduled(ticket); });
  tickets_.push_back(loop.schedule(loop.uptime() + delaySec, std::move(callback)));
}

void DelayedCalls::cancelAll() {
  RunLoop* loop = RunLoop::sharedOrNull();
  if (!loop) {
    return;
  }
  for (const auto ticket : std::exchange(tickets_, {})) {
    loop->cancel(ticket);
  }
}

}  // namespace velora::platform
