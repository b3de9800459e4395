/*
 * Turns desktop events into life cycle steps. An event filter on the whole application sees
 * windows minimised and restored, while the end of the event loop brings termination. An ending
 * signal goes from its handler through an eventfd to a socket notifier, which quits the loop, so
 * it ends in the same termination as an ordinary quit.
 */
#include "platform/device/session_watcher.h"

#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/device/life_cycle.h"

namespace velora::platform {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do next to nothing, so it only wakes the event loop through this descriptor.
std::atomic<int> signalDescriptor = -1;

void wakeEventLoop(int /*signal*/) {
  // The signal may land between a failed call and the reading of its errno.
  const int interruptedErrno = errno;
  eventfd_write(signalDescriptor, 1);
  errno = interruptedErrno;
}

}  // namespace

SessionWatcher::SessionWatcher(LifeCycle& lifeCycle) : lifeCycle_(lifeCycle) {
  QCoreApplication::instance()->installEventFilter(this);
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { lifeCycle_.terminate(); });
  watchSignals();
}

SessionWatcher::~SessionWatcher() {
  if (signalNotifier_) {
    for (const int signal : kEndingSignals) {
      // The handlers go first, then the notifier, then the descriptor, so that neither is left
      // using a closed one.
      std::signal(signal, SIG_DFL);
    }
    signalNotifier_.reset();
    close(signalDescriptor.exchange(-1));
  }
}

bool SessionWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::WindowStateChange || !watched->isWindowType()) {
    return false;
  }
  const bool isMinimised = static_cast<QWindow*>(watched)->windowStates().testFlag(Qt::WindowMinimized);
  // Maximising a window also arrives here, but the flag is false before and after, so nothing
  // moves.
  if (std::exchange(isMinimised_, isMinimised) == isMinimised) {
    return false;
  }
  if (isMinimised) {
    lifeCycle_.enterBackground();
  } else {
    lifeCycle_.becomeActive();
  }
  return false;
}

void SessionWatcher::watchSignals() {
  signalDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (signalDescriptor < 0) {
    return;
  }
  signalNotifier_ = std::make_unique<QSocketNotifier>(signalDescriptor, QSocketNotifier::Read);
  connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
    // Nothing reads the count back to zero, so the descriptor stays readable and would wake the
    // loop again.
    signalNotifier_->setEnabled(false);
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = wakeEventLoop;
  // The same signal a second time ends a program that hangs.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : kEndingSignals) {
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace velora::platform
