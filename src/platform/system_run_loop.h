#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/run_loop.h"

namespace velora::platform {

/// The wall clock, or one that keeps its pace from another start, on Qt's event loop. It wakes only when something is
/// due.
class SystemRunLoop : public RunLoop {
public:
  /// With a start, the clock begins there and then keeps the wall clock's pace.
  explicit SystemRunLoop(std::optional<Date> start = std::nullopt);

  Date now() const override;
  double uptime() const override;
  bool isVirtual() const override { return false; }

private:
  void scheduleChanged() override;
  void callbackPosted() override;
  void runTurn();

  std::optional<Date> start_;
  QElapsedTimer sinceStart_;
  QTimer alarm_;
};

}  // namespace velora::platform
