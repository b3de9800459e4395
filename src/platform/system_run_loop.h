#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "platform/run_loop.h"

namespace velora::platform {

/// The wall clock, on Qt's event loop. It wakes only when something is due.
class SystemRunLoop : public RunLoop {
public:
  SystemRunLoop();

  Date now() const override;
  double uptime() const override;
  bool isVirtual() const override { return false; }

private:
  void scheduleChanged() override;
  void callbackPosted() override;
  void runTurn();

  QElapsedTimer sinceStart_;
  QTimer alarm_;
};

}  // namespace velora::platform
