#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/date.h"
#include "platform/seen_mutex.h"
#include "platform/shared.h"

namespace velora::platform {

using Callback = std::function<void()>;

/// The main thread's clock and queue. `SystemRunLoop` follows the wall clock; `VirtualRunLoop` moves only when told to.
/// For timers see timer.h, for other threads work_queue.h.
class RunLoop : public Shared<RunLoop> {
public:
  virtual ~RunLoop() = default;

  static RunLoop& main() { return shared(); }

  virtual Date now() const = 0;

  /// Seconds on a clock that never jumps.
  virtual double uptime() const = 0;

  virtual bool isVirtual() const = 0;
  /// Whether the clock moves with the wall clock, as the machine's sensors do.
  virtual bool keepsRealTime() const { return !isVirtual(); }

  /// Runs `callback` on a later turn of the main thread, in the order of posting. Any thread may call this.
  void post(Callback callback);

protected:
  using Ticket = std::uint64_t;

  /// Runs what is posted and the timers that are due, but not what those add. Answers whether there was anything.
  bool runDueCallbacks();
  std::optional<double> nextFireUptime() const;

  /// The next fire time may have changed.
  virtual void scheduleChanged() {}
  /// Called on the posting thread.
  virtual void callbackPosted() {}
  /// `PendingWork` of the outside kind, such as a request, is about to begin.
  virtual void outsideWorkBegins() {}

private:
  friend class Timer;
  friend class DelayedCalls;
  friend class PendingWork;

  // Tickets rise, so timers of one moment fire in the order in which they were set.
  using Slot = std::pair<double, Ticket>;

  Ticket schedule(double fireUptime, Callback callback);
  void cancel(Ticket ticket);
  bool isScheduled(Ticket ticket) const { return fireUptimes_.contains(ticket); }
  bool runPosted();

  std::map<Slot, Callback> schedule_;
  std::unordered_map<Ticket, double> fireUptimes_;
  SeenMutex postedMutex_;
  std::deque<Callback> posted_;
};

}  // namespace velora::platform
