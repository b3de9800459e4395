#include "platform/system_run_loop.h"

#include <chrono>

#include "platform/text.h"

namespace velora::platform {
namespace {

// A timer parked in the distant future would overflow Qt's milliseconds.
constexpr double kLongestSleepSec = 86400;

}  // namespace

SystemRunLoop::SystemRunLoop(std::optional<Date> start) : start_(start) {
  sinceStart_.start();
  // Every timer of the platform fires through this one, which is how a profile or a count of wake-ups tells them
  // from Qt's own.
  alarm_.setObjectName(u"runLoopAlarm"_s);
  alarm_.setSingleShot(true);
  alarm_.setTimerType(Qt::PreciseTimer);
  alarm_.callOnTimeout([this] { runTurn(); });
}

Date SystemRunLoop::now() const {
  if (start_) {
    return *start_ + uptime();
  }
  return Date::since1970(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
}

double SystemRunLoop::uptime() const {
  return static_cast<double>(sinceStart_.nsecsElapsed()) / 1e9;
}

void SystemRunLoop::scheduleChanged() {
  if (const auto next = nextFireUptime()) {
    alarm_.start(static_cast<int>(std::ceil(std::clamp(*next - uptime(), 0.0, kLongestSleepSec) * 1000)));
  } else {
    alarm_.stop();
  }
}

void SystemRunLoop::callbackPosted() {
  const auto turn = [this] { runTurn(); };
  QMetaObject::invokeMethod(&alarm_, turn, Qt::QueuedConnection);
}

void SystemRunLoop::runTurn() {
  runDueCallbacks();
  scheduleChanged();
}

}  // namespace velora::platform
