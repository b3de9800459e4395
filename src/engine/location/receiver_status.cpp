/*
 * Derives the level, quality and flags from the state, the positioning mode and the raw signal
 * level. getSignalLevel bounds the raw level by the state, getSignalQuality counts the thresholds
 * that the result exceeds, and updateSignalStatus copies the outcome into the flags, which keep
 * their old signal bits until then.
 */
#include "engine/location/receiver_status.h"

#include <algorithm>

namespace velora::engine {
namespace {

// The highest levels of qualities 0, 1 and 2. No state short of active may show a better quality than its number.
constexpr double kNoneLevel = 0.1;
constexpr double kWeakLevel = 0.4;
constexpr double kFairLevel = 0.65;
// An active signal never shows as weak.
constexpr double kLowestActiveLevel = 0.41;

}  // namespace

void ReceiverStatus::setState(LocationState state) {
  state_ = state;
  // Has to follow the change of state_, which bounds the level: a raw 0.9 shows as 0.1 with
  // quality 0 in Idle, but as 0.65 with quality 2 in Acquiring.
  updateSignalStatus();
  // A caller that wants the mark has to call markSignalLost after setState, not before.
  setFlag(LocationStatus::kSignalLost, false);
  setFlag(LocationStatus::kIdle, state == LocationState::Idle);
  setFlag(LocationStatus::kNoSignal, state == LocationState::NoSignal);
  setFlag(LocationStatus::kAcquiring, state == LocationState::Acquiring);
  setFlag(LocationStatus::kActive, state == LocationState::Active);
}

void ReceiverStatus::setNoisySpeed(bool isNoisy) {
  setFlag(LocationStatus::kNoisySpeed, isNoisy);
}

double ReceiverStatus::getSignalLevel() const {
  if (!isGps()) {
    // This gives quality 2, yet updateSignalStatus still flags such positions as weak.
    return kFairLevel;
  }
  const double level = signal_.getSignalLevel();
  switch (state_) {
    case LocationState::Idle:
      return std::min(level, kNoneLevel);
    case LocationState::NoSignal:
      return std::min(level, kWeakLevel);
    case LocationState::Acquiring:
      return std::min(level, kFairLevel);
    case LocationState::Active:
      break;
  }
  return std::max(level, kLowestActiveLevel);
}

int ReceiverStatus::getSignalQuality() const {
  const double level = getSignalLevel();
  // The comparisons are strict: 0.4 gives 1, and the active minimum of 0.41 gives 2.
  return (level > kNoneLevel) + (level > kWeakLevel) + (level > kFairLevel);
}

void ReceiverStatus::updateSignalStatus() {
  setField(LocationStatus::kSignalQualityMask, getSignalQuality() << LocationStatus::kSignalQualityShift);
  setFlag(LocationStatus::kWeakSignal, !isGps() || getSignalLevel() <= kWeakLevel);
}

// The bits are stored as well as returned, so flags() shows those of the latest point.
std::uint32_t ReceiverStatus::stampPoint(bool isHighResolution, LocationUserMode userMode) {
  setFlag(LocationStatus::kHighResolution, isHighResolution);
  setField(LocationStatus::kUserModeMask, static_cast<std::uint32_t>(userMode) << LocationStatus::kUserModeShift);
  setField(LocationStatus::kPositioningModeMask, static_cast<std::uint32_t>(positioningMode_)
                                                     << LocationStatus::kPositioningModeShift);
  return flags_;
}

}  // namespace velora::engine
