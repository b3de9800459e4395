#include "platform/simulation/virtual_run_loop.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/pending_work.h"

namespace velora::platform {
namespace {

// Longer than any spoken phrase; work that goes on beyond it would never have ended.
constexpr double kSettleLimitSec = 120;
constexpr int kOutsidePollMs = 5;

void deliverQtEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
  if (!QCoreApplication::instance()) {
    return;
  }
  QCoreApplication::processEvents(flags);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void waitForQtEvents() {
  QTimer wakeUp;
  wakeUp.start(kOutsidePollMs);
  deliverQtEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void VirtualRunLoop::advance(double seconds) {
  advanceUntil([] { return false; }, seconds);
}

bool VirtualRunLoop::advanceUntil(const std::function<bool()>& done, double limitSec) {
  const double end = uptime_ + limitSec;
  // Qt's events are delivered only at both ends: among them is painting, which a marathon cannot afford every tick.
  deliverQtEvents();
  runPresent();
  while (uptime_ < end && !done()) {
    uptime_ = std::min(end, nextFireUptime().value_or(end));
    runPresent();
  }
  deliverQtEvents();
  runPresent();
  return done();
}

void VirtualRunLoop::settle() {
  advanceUntil([] { return !PendingWork::anyOnClock(); }, kSettleLimitSec);
}

void VirtualRunLoop::tellTime(std::function<void(Date)> listener) {
  timeListener_ = std::move(listener);
  toldUptime_ = uptime_;
  if (timeListener_) {
    timeListener_(now());
  }
}

void VirtualRunLoop::outsideWorkBegins() {
  if (timeListener_ && uptime_ != toldUptime_) {
    toldUptime_ = uptime_;
    timeListener_(now());
  }
}

void VirtualRunLoop::runPresent() {
  while (true) {
    if (runDueCallbacks()) {
      continue;
    }
    if (!PendingWork::anyOutside(patience_)) {
      return;
    }
    waitForQtEvents();
  }
}

}  // namespace velora::platform
