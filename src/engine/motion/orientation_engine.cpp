#include "engine/motion/orientation_engine.h"

#include <cstdlib>

#include "engine/motion/integer_math.h"

namespace velora::engine {
namespace {

// The averages move too slowly to be worth looking at more than five times a second.
constexpr int kEvaluationTicks = 3;

// The attitudes in which the screen can be read.
constexpr int kViewableMaxTurn = 34;
constexpr int kViewableMinPitch = 21;
constexpr int kViewableMaxPitch = 89;

constexpr int kFlatMaxTilt = 5;

// An orientation counts once it has lasted two thirds of a second without violent shaking.
constexpr int kSettleTicks = 10;
constexpr int kShakingExcursion = 1500;

// A flip is a turn face down followed by stillness within two seconds.
constexpr int kFlipTicks = 31;
constexpr int kStillExcursion = 30;

}  // namespace

void OrientationEngine::init() {
  orientation_ = Gesture::None;
  turnedFaceDownTick_.reset();
  viewableAngle_ = false;
}

void OrientationEngine::process() {
  if (context_.clock.shortTicksSince(evaluationTick_) < kEvaluationTicks) {
    return;
  }
  evaluationTick_ = context_.clock.tick();

  const int x = sensor_.getAvg(kAxisX);
  const int y = sensor_.getAvg(kAxisY);
  const int z = sensor_.getAvg(kAxisZ);
  pitch_ = arctan2(y, -z);
  roll_ = arctan2(x, -z);
  yaw_ = arctan2(x, y);
  viewableAngle_ = std::abs(roll_) <= kViewableMaxTurn && std::abs(yaw_) <= kViewableMaxTurn &&
                   pitch_ >= kViewableMinPitch && pitch_ <= kViewableMaxPitch;

  debounce(measuredOrientation());
  checkFlip();
}

Gesture OrientationEngine::measuredOrientation() const {
  if (std::abs(pitch_) <= kFlatMaxTilt && std::abs(roll_) <= kFlatMaxTilt) {
    return sensor_.getAvg(kAxisZ) > 0 ? Gesture::FaceDown : Gesture::FaceUp;
  }
  const int angle = arctan2(sensor_.getAvg(kAxisY), sensor_.getAvg(kAxisX));
  if (angle < -135 || angle >= 135) {
    return Gesture::NegativeX;
  }
  if (angle < -45) {
    return Gesture::NegativeY;
  }
  return angle < 45 ? Gesture::PositiveX : Gesture::PositiveY;
}

void OrientationEngine::debounce(Gesture measured) {
  const MotionClock& clock = context_.clock;
  if (measured == orientation_) {
    pending_.reset();
    return;
  }
  if (measured != pending_) {
    pending_ = measured;
    pendingTick_ = clock.tick();
    return;
  }
  if (clock.shortTicksSince(pendingTick_) < kSettleTicks) {
    return;
  }
  if (sensor_.getMaxExcursion(sensor_.getDominantAxis()) >= kShakingExcursion) {
    pendingTick_ = clock.tick();
    return;
  }
  orientation_ = measured;
  pending_.reset();
  context_.callGestureNotification(orientation_);
  turnedFaceDownTick_ = orientation_ == Gesture::FaceDown ? std::optional(clock.tick()) : std::nullopt;
}

void OrientationEngine::checkFlip() {
  if (!turnedFaceDownTick_) {
    return;
  }
  if (context_.clock.shortTicksSince(*turnedFaceDownTick_) >= kFlipTicks) {
    turnedFaceDownTick_.reset();
  } else if (sensor_.getMaxExcursion() < kStillExcursion) {
    turnedFaceDownTick_.reset();
    context_.callGestureNotification(Gesture::Flipped);
  }
}

}  // namespace velora::engine
