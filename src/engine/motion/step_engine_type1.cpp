#include "engine/motion/step_engine_type1.h"

#include <algorithm>

namespace velora::engine {
namespace {

// A little above the magnitude at rest, around which noise would keep crossing.
constexpr int kLowestThreshold = 130;

}  // namespace

void StepEngineType1::readSignal() {
  magnitudes_.add(sensor().getMagnitude(0));
}

bool StepEngineType1::checkStep() const {
  const int threshold = std::max(kLowestThreshold, sensor().getFilteredMagnitude());
  const int s0 = magnitudes_.recent(0);
  const int s1 = magnitudes_.recent(1);
  const int s2 = magnitudes_.recent(2);
  const int s3 = magnitudes_.recent(3);
  const bool hasFallenBelow = s2 >= s1 && s1 >= s0 && threshold >= s0;
  if (!hasFallenBelow) {
    return false;
  }
  if (threshold >= kHardRunMagnitude) {
    return s2 >= threshold;
  }
  return s1 >= threshold || (s3 >= s2 && s3 >= threshold);
}

}  // namespace velora::engine
