#include "engine/motion/step_engine.h"

#include <algorithm>

namespace velora::engine {
namespace {

constexpr DetectorTiming kStepTiming{
    .defaults = {.avgUs = 400'000, .minUs = 250'000, .maxUs = 900'000},
    .endedAfterUs = 1'000'000,
    .averagedIntervals = 4,
    .maxInThirdsOfAvg = 5,
};

// Resuming an interrupted count takes clearer motion than starting one.
constexpr int kInterruptedMinExcursion = 65;

// The gentler the motion, the longer two steps together must take: this rejects a second peak within one step.
struct StrideFloor {
  int maxMagnitude;
  int strideUs;
};
constexpr StrideFloor kStrideFloors[] = {{149, 840'000}, {169, 820'000}, {189, 720'000}};
constexpr int kShortestStrideUs = 440'000;

// However short the previous step was, a step of ordinary length must get through.
constexpr int kSlowAvgUs = 500'000;
constexpr int kSlowMinimumCapUs = 450'000;
constexpr int kMinimumCapUs = 400'000;

// Harder steps come faster, so the minimum interval follows the excursion of the magnitude.
constexpr int kJogExcursion = 221;
constexpr int kBriskWalkExcursion = 180;
constexpr int kHardRunMinUs = 225'000;
constexpr int kType1JogMinUs = 250'000;
constexpr int kType2JogMinUs = 320'000;
constexpr int kWalkMinUs = 330'000;
constexpr int kMinRiseUs = 25'000;
constexpr int kLowestMinUs = 200'000;
// Type 2 keeps its minimum at least this far below the average.
constexpr int kType2HeadroomUs = 200'000;

}  // namespace

StepEngine::StepEngine(MotionContext& context, const SensorEngine& sensor, const OrientationEngine& orientation,
                       int type)
    : StepDetector(context, sensor, type, kStepTiming), orientation_(orientation), type_(type) {}

bool StepEngine::validate() {
  if (!movesEnough(kInterruptedMinExcursion, kStrongMagnitude) || !checkStep()) {
    return false;
  }
  if (isEstablished()) {
    adaptMinCadence();
  }
  prevStepTimeUs_ = stepTimerUs();
  return true;
}

int StepEngine::rhythmicMinimumUs() const {
  int minimumUs = cadence().minUs;
  // A phone held up for reading moves gently at any pace, so its magnitude says nothing about the stride.
  if (!orientation_.isViewableAngle()) {
    minimumUs = std::max(minimumUs, kShortestStrideUs - prevStepTimeUs_);
    for (const StrideFloor& floor : kStrideFloors) {
      if (sensor().getFilteredMagnitude() <= floor.maxMagnitude) {
        minimumUs = std::max(minimumUs, floor.strideUs - prevStepTimeUs_);
      }
    }
  }
  return std::min(minimumUs, cadence().avgUs > kSlowAvgUs ? kSlowMinimumCapUs : kMinimumCapUs);
}

void StepEngine::adaptMinCadence() {
  const int excursion = sensor().getMagnitudeExcursion();
  if (excursion < kBriskWalkExcursion) {
    setMinCadence(kWalkMinUs);
    return;
  }
  int targetUs = kWalkMinUs;
  if (excursion >= kHardRunExcursion) {
    targetUs = kHardRunMinUs;
  } else if (excursion >= kJogExcursion) {
    targetUs = type_ == kType2 ? kType2JogMinUs : kType1JogMinUs;
  }
  if (type_ == kType2) {
    setMinCadence(std::min(cadence().minUs, cadence().avgUs - kType2HeadroomUs));
  }
  approachMinCadence(targetUs, kMinRiseUs, kLowestMinUs, kMinimumCapUs);
}

}  // namespace velora::engine
