#include "platform/simulation/virtual_run_loop.h"

#include <thread>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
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

void waitForQtEvents(int milliseconds = kOutsidePollMs) {
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  QTimer wakeUp;
  wakeUp.setTimerType(Qt::PreciseTimer);
  wakeUp.start(milliseconds);
  deliverQtEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

VirtualRunLoop::VirtualRunLoop(Date start, Pace pace) : start_(start), pace_(pace) {}

double VirtualRunLoop::uptime() const {
  if (pace_ == Pace::Real) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
  }
  return uptime_;
}

void VirtualRunLoop::advance(double seconds) {
  advanceUntil([] { return false; }, seconds);
}

bool VirtualRunLoop::advanceUntil(const std::function<bool()>& done, double limitSec) {
  const double end = uptime() + limitSec;
  // Qt's events are delivered only at both ends: among them is painting, which a marathon cannot afford every tick.
  // At the real pace they are the sensors' too, and are delivered as they come.
  deliverQtEvents();
  runPresent();
  while (uptime() < end && !done()) {
    const double next = std::min(end, nextFireUptime().value_or(end));
    if (pace_ == Pace::Real) {
      waitUntil(next);
    } else {
      uptime_ = next;
    }
    runPresent();
  }
  deliverQtEvents();
  runPresent();
  return done();
}

void VirtualRunLoop::settle() {
  // At the real pace the clock goes on during outside work, which must then be waited for here.
  const bool waitsForOutside = pace_ == Pace::Real;
  advanceUntil(
      [this, waitsForOutside] {
        return !PendingWork::anyOnClock() && !(waitsForOutside && PendingWork::anyOutside(patience_));
      },
      kSettleLimitSec);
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

void VirtualRunLoop::callbackPosted() {
  // Another thread's callback must not wait for the next timer at the real pace.
  if (pace_ == Pace::Real && QCoreApplication::instance()) {
    if (QAbstractEventDispatcher* dispatcher =
            QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) {
      dispatcher->wakeUp();
    }
  }
}

void VirtualRunLoop::runPresent() {
  while (true) {
    if (runDueCallbacks()) {
      continue;
    }
    if (pace_ == Pace::Real || !PendingWork::anyOutside(patience_)) {
      return;
    }
    waitForQtEvents();
  }
}

void VirtualRunLoop::waitUntil(double uptime) const {
  const double remainingSec = uptime - this->uptime();
  if (remainingSec > 0) {
    waitForQtEvents(static_cast<int>(std::ceil(remainingSec * 1000)));
  } else {
    deliverQtEvents();
  }
}

}  // namespace velora::platform
