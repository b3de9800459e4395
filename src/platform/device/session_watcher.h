#pragma once

#include <memory>

#include <QObject>

class QSocketNotifier;

namespace velora::platform {

class LifeCycle;

/// Moves the life cycle as the desktop moves the application: a minimised window is the background, and the end of
/// Qt's event loop is termination. SIGTERM, SIGINT and SIGHUP end that loop.
class SessionWatcher : public QObject {
public:
  explicit SessionWatcher(LifeCycle& lifeCycle);
  ~SessionWatcher() override;

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void watchSignals();

  LifeCycle& lifeCycle_;
  bool isMinimised_ = false;
  std::unique_ptr<QSocketNotifier> signalNotifier_;
};

}  // namespace velora::platform
