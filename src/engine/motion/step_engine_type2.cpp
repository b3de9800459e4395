#include "engine/motion/step_engine_type2.h"

#include <cstdlib>

namespace velora::engine {
namespace {

constexpr int kSmoothedSamples = 4;
// Smoothing delays the signal, so it is compared with the gravity of two samples ago.
constexpr int kGravityAge = 2;

// Hard steps ring after the impact. Raised levels let only the impact itself through.
constexpr int kHardRunExtraOffset = 30;
constexpr int kUprightThreshold = 276;
constexpr int kUprightLevel = 400;
constexpr int kLoadedThreshold = 301;
constexpr int kLoadedLevel = 475;

}  // namespace

StepEngineType2::StepEngineType2(MotionContext& context, const SensorEngine& sensor,
                                 const OrientationEngine& orientation)
    : StepEngine(context, sensor, orientation, kType2) {
  init();
}

void StepEngineType2::init() {
  StepEngine::init();
  signal_.fill(kAboveAnyLevel);
}

void StepEngineType2::readSignal() {
  const int axis = sensor().getDominantAxis();
  gravity_.add(sensor().getLongAvg(axis));
  int sum = 0;
  for (int age = 0; age < kSmoothedSamples; ++age) {
    sum += sensor().getSample(axis, age);
  }
  signal_.add((gravity_.recent(kGravityAge) < 0 ? -sum : sum) / kSmoothedSamples);
}

bool StepEngineType2::checkStep() const {
  const int level = crossingLevel();
  return signal_.recent(0) >= level && signal_.recent(2) < level;
}

int StepEngineType2::crossingLevel() const {
  const int threshold = std::abs(gravity_.recent(kGravityAge)) + context().registers[kType2LevelOffsetRegister];
  if (sensor().getFilteredMagnitude() >= kHardRunMagnitude && threshold >= kUprightThreshold) {
    return threshold >= kLoadedThreshold ? kLoadedLevel : kUprightLevel;
  }
  return sensor().getMagnitudeExcursion() >= kHardRunExcursion ? threshold + kHardRunExtraOffset : threshold;
}

}  // namespace velora::engine
