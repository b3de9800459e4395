#include "platform/run_loop.h"

#include <mutex>

namespace velora::platform {
namespace {

// Counted across run loops, so that a timer left from one test cannot cancel a timer of the next.
std::uint64_t lastTicket = 0;

}  // namespace

Date Date::now() {
  return RunLoop::main().now();
}

void RunLoop::post(Callback callback) {
  {
    const std::scoped_lock lock(postedMutex_);
    posted_.push_back(std::move(callback));
  }
  callbackPosted();
}

bool RunLoop::runPosted() {
  std::unique_lock lock(postedMutex_);
  if (posted_.empty()) {
    return false;
  }
  const std::deque<Callback> batch = std::exchange(posted_, {});
  lock.unlock();
  for (const Callback& callback : batch) {
    callback();
  }
  return true;
}

bool RunLoop::runDueCallbacks() {
  bool ranAny = runPosted();
  const Slot lastDue(uptime(), lastTicket);
  while (!schedule_.empty() && schedule_.begin()->first <= lastDue) {
    const auto entry = schedule_.extract(schedule_.begin());
    fireUptimes_.erase(entry.key().second);
    entry.mapped()();
    ranAny = true;
  }
  return ranAny;
}

std::optional<double> RunLoop::nextFireUptime() const {
  if (schedule_.empty()) {
    return std::nullopt;
  }
  return schedule_.begin()->first.first;
}

RunLoop::Ticket RunLoop::schedule(double fireUptime, Callback callback) {
  const Slot slot(std::max(uptime(), fireUptime), ++lastTicket);
  schedule_.emplace(slot, std::move(callback));
  fireUptimes_.emplace(slot.second, slot.first);
  scheduleChanged();
  return slot.second;
}

void RunLoop::cancel(Ticket ticket) {
  const auto found = fireUptimes_.extract(ticket);
  if (!found) {
    return;
  }
  // Extracted rather than erased: dropping the callback can drop the owner of another timer, which comes back here.
  const auto entry = schedule_.extract({found.mapped(), ticket});
  scheduleChanged();
}

}  // namespace velora::platform
