#pragma once

#include "platform/system_run_loop.h"

namespace velora::standin {

/// The clock of a stand-in that serves phones on the virtual clock. Such a phone's hours pass in seconds, and its
/// clock stands still while it waits for a reply, so ours stands where the phones say they are: at the latest of them,
/// since a clock that ran backwards would undo expiries and end games twice. Timers still keep real time.
class DrivenRunLoop : public platform::SystemRunLoop {
public:
  explicit DrivenRunLoop(platform::Date start) : latest_(start) {}

  platform::Date now() const override { return latest_; }

  /// A phone's clock has come to `phone`.
  void follow(platform::Date phone) { latest_ = std::max(latest_, phone); }

private:
  platform::Date latest_;
};

}  // namespace velora::standin
