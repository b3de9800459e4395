#include "engine/motion/cadence_tracker.h"

#include <numeric>

namespace velora::engine {
namespace {

// Nobody changes rhythm by this much within a few steps of one gait.
constexpr std::int64_t kSuddenChangeUs = 100'000;
// 250 steps a minute.
constexpr std::int64_t kFastestCadenceUs = 240'000;
// A slow walk is uneven anyway, so a sudden quickening matters only from a cadence below this.
constexpr std::int64_t kBriskCadenceUs = 485'000;

}  // namespace

void CadenceTracker::start(std::uint32_t cadenceUs) {
  cadenceUs_ = cadenceUs;
  intervalsUs_.fill(cadenceUs);
  pastCadencesUs_.fill(cadenceUs);
  nextSlot_ = 0;
}

CadenceTracker::Change CadenceTracker::addInterval(std::uint32_t intervalUs, bool settling) {
  const unsigned slot = nextSlot_;
  nextSlot_ = (slot + 1) % kSlots;
  intervalsUs_[slot] = intervalUs;
  // Left and right steps differ, so only whole strides are averaged.
  const Change change = slot % 2 == 1 ? update(slot, settling) : Change::Steady;
  pastCadencesUs_[slot] = cadenceUs_;
  return change;
}

void CadenceTracker::takeBackLastStep() {
  nextSlot_ = (nextSlot_ + kSlots - 1) % kSlots;
  cadenceUs_ = pastCadencesUs_[nextSlot_];
}

std::uint8_t CadenceTracker::stepsIn(std::uint32_t spanUs) const {
  return cadenceUs_ == 0 ? 0 : static_cast<std::uint8_t>((spanUs + cadenceUs_ / 2) / cadenceUs_);
}

CadenceTracker::Change CadenceTracker::update(unsigned slot, bool settling) {
  const std::int64_t sumUs = std::accumulate(intervalsUs_.begin(), intervalsUs_.end(), std::int64_t{0});
  const std::int64_t newUs = settling ? sumUs / (2 * kSlots) + cadenceUs_ / 2 : sumUs / kSlots;
  if (newUs > cadenceUs_ + kSuddenChangeUs) {
    return Change::SuddenlySlower;
  }
  cadenceUs_ = static_cast<std::uint32_t>(newUs);
  const std::int64_t fourStepsAgoUs = pastCadencesUs_[slot];
  const bool quickened = fourStepsAgoUs < kBriskCadenceUs && newUs < fourStepsAgoUs - kSuddenChangeUs;
  return newUs < kFastestCadenceUs || quickened ? Change::SuddenlyFaster : Change::Steady;
}

}  // namespace velora::engine
