#pragma once

#include <cstdint>
#include <map>

#include <QString>

namespace velora::model {

/// Named stopwatches, in milliseconds.
class Profiler {
public:
  static constexpr std::uint32_t kNotStarted = UINT32_MAX;

  static Profiler& sharedInstance();

  /// Wraps around every 49 days, which a difference survives.
  static std::uint32_t getCurrentTimeMilliseconds();

  void startProfile(const QString& name) { times_[name] = getCurrentTimeMilliseconds(); }
  /// The time since the start, or `kNotStarted`. `endProfile` forgets the stopwatch.
  std::uint32_t checkProfile(const QString& name, bool endProfile);

private:
  std::map<QString, std::uint32_t> times_;
};

}  // namespace velora::model
