/*
 * Keeps the start time of each stopwatch under its name and answers the milliseconds gone by
 * since.
 */
#include "model/store/profiler.h"

#include "platform/date.h"

namespace velora::model {

Profiler& Profiler::sharedInstance() {
  static Profiler instance;
  return instance;
}

std::uint32_t Profiler::getCurrentTimeMilliseconds() {
  // A double beyond the range of 32 bits has no defined conversion to them, so it goes through 64,
  // whose low half is kept.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(platform::Date::now().secondsSince1970() * 1000));
}

std::uint32_t Profiler::checkProfile(const QString& name, bool endProfile) {
  const auto start = times_.find(name);
  if (start == times_.end()) {
    return kNotStarted;
  }
  const std::uint32_t elapsed = getCurrentTimeMilliseconds() - start->second;
  if (endProfile) {
    times_.erase(start);
  }
  return elapsed;
}

}  // namespace velora::model
