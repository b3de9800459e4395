#include "engine/location/location_signal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velora::engine {
namespace {

// A fix without altitude comes from radio masts or networks, not from satellites.
constexpr double kNoAltitude = -1;

constexpr double kRateWindowSec = 8;
constexpr double kUnknownGapSec = 10;

// Fixes this far apart cannot follow a runner's turns, so however accurate they are the signal counts as weak.
constexpr double kSlowGapSec = 2.5;
constexpr double kSlowFixesLevel = 0.39;

constexpr double kDecayPerTick = 0.7;

}  // namespace

void LocationSignal::push(const LocationRaw& fix) {
  lastSampleTime_ = fix.utcSec;
  if (fix.vertAccuracyMeters == kNoAltitude) {
    level_ = 0;
    samples_.fill(0);
    return;
  }
  addSample(levelOf(fix));
  timeDeltaAve_ = averageGapBefore(fix.utcSec);
  fixTimes_.add(fix.utcSec);
  if (timeDeltaAve_ > kSlowGapSec) {
    level_ = std::min(level_, kSlowFixesLevel);
  }
}

void LocationSignal::updateTime(double utcSec) {
  if (utcSec - lastSampleTime_ > interSampleThresholdSecs_) {
    addSample(level_ * kDecayPerTick);
  }
}

void LocationSignal::reset() {
  samples_.fill(0);
  fixTimes_.reset();
  level_ = 0;
  timeDeltaAve_ = kUnknownGapSec;
}

double LocationSignal::levelOf(const LocationRaw& fix) const {
  if (fix.vertAccuracyMeters < 0) {
    return 0;
  }
  struct Knot {
    double meters;
    double level;
  };
  const std::array<Knot, 7> curve{
      {{0, 1}, {9, 1}, {17, 0.9}, {23, 0.85}, {47, 0.75}, {76, 0.5}, {horizAccuracyLimit_, 0}}};
  const double meters = fix.horizAccuracyMeters;
  // A receiver that says 0 m means that it cannot tell the error from none: the best fix there is.
  if (meters == curve.front().meters) {
    return curve.front().level;
  }
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Knot& from = curve[i - 1];
    const Knot& to = curve[i];
    if (from.meters < meters && meters <= to.meters) {
      return std::lerp(from.level, to.level, (meters - from.meters) / (to.meters - from.meters));
    }
  }
  return 0;
}

double LocationSignal::averageGapBefore(double utcSec) const {
  double sum = 0;
  int gaps = 0;
  double later = utcSec;
  for (int age = 0; age < fixTimes_.activeSize() && fixTimes_.recent(age) > utcSec - kRateWindowSec; ++age) {
    const double earlier = fixTimes_.recent(age);
    if (later > earlier) {
      sum += later - earlier;
      ++gaps;
    }
    later = earlier;
  }
  return gaps > 0 ? sum / gaps : kUnknownGapSec;
}

void LocationSignal::addSample(double level) {
  samples_.add(level);
  level_ = samples_.mean();
}

}  // namespace velora::engine
