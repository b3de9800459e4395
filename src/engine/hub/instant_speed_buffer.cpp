/*
 * Holds recent steps, newest first and capped in number, and averages their speed and cadence on
 * request. The caller's clock only decides whether the buffer has gone stale; the window itself is
 * measured back from the newest step.
 */
#include "engine/hub/instant_speed_buffer.h"

#include "engine/location/saturate.h"

namespace velora::engine {
namespace {

constexpr double kWindowSec = 30;
// The window at five steps a second, which no runner exceeds.
constexpr std::size_t kMaxSteps = 150;

}  // namespace

void InstantSpeedBuffer::push(double utcSec, double metersPerSec) {
  steps_.push_front({utcSec, metersPerSec});
  if (steps_.size() > kMaxSteps) {
    steps_.pop_back();
  }
}

InstantSpeed InstantSpeedBuffer::calculate(double nowUtcSec) {
  if (steps_.empty() || nowUtcSec - steps_.front().utcSec > kWindowSec) {
    clear();
    return {};
  }
  const double newestUtcSec = steps_.front().utcSec;
  double spanSec = 0;
  double speedSum = 0;
  int count = 0;
  for (const Step& step : steps_) {
    if (newestUtcSec - step.utcSec > kWindowSec) {
      break;
    }
    spanSec = newestUtcSec - step.utcSec;
    speedSum += step.metersPerSec;
    ++count;
  }
  // The newest step passes its own window test, so count is at least 1. A lone step spans no time,
  // and its cadence is given as 0 instead of dividing by zero.
  return {speedSum / count, spanSec > 0 ? saturateToUnsigned(count / spanSec * 60) : 0};
}

}  // namespace velora::engine
