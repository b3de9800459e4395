#include "ui/scroll/scroll_physics.h"

#include <cmath>

namespace velora::ui {
namespace {

// Content first follows an overscrolling finger at this share of its pace: clearly held back, yet a pull to refresh
// stays a short stroke.
constexpr double kStretchRate = 0.55;
// Coasting loses 63 % of its speed in this time, so a brisk flick carries about two screens.
constexpr double kCoastSec = 0.42;
// A critically damped spring of this rate (per second) settles in about 0.4 s without swinging.
constexpr double kSpringRate = 18;
// Slower or nearer than this, the eye sees no more movement.
constexpr double kRestSpeed = 12;
constexpr double kRestDistance = 0.4;
// A release faster than this means "next page", however short the drag.
constexpr double kPageFlickSpeed = 250;
// Short enough that the hand-over from coasting to the spring happens at the edge and not far beyond it.
constexpr double kLongestStepSec = 1.0 / 480;

}  // namespace

double stretched(double offset, ScrollRange range, double viewLength) {
  const double edge = range.clamp(offset);
  const double pull = std::abs(offset - edge) * kStretchRate;
  return pull == 0 ? edge : edge + std::copysign(pull * viewLength / (pull + viewLength), offset - edge);
}

double unstretched(double offset, ScrollRange range, double viewLength) {
  const double edge = range.clamp(offset);
  const double shown = std::min(std::abs(offset - edge), viewLength - 1);
  return shown <= 0 ? edge
                    : edge + std::copysign(shown * viewLength / (viewLength - shown), offset - edge) / kStretchRate;
}

double coastingDistance(double velocity) {
  return velocity * kCoastSec;
}

double pageTarget(double startOffset, double offset, double velocity, double pageLength, ScrollRange range) {
  if (pageLength <= 0) {
    return range.clamp(offset);
  }
  const double position = offset / pageLength;
  double page = std::round(position);
  if (std::abs(velocity) > kPageFlickSpeed) {
    page = velocity > 0 ? std::ceil(position) : std::floor(position);
  }
  const double startPage = std::round(startOffset / pageLength);
  return range.clamp(std::clamp(page, startPage - 1, startPage + 1) * pageLength);
}

void Glide::advance(double seconds, ScrollRange range, bool bounces) {
  while (seconds > 0 && !finished_) {
    const double step = std::min(seconds, kLongestStepSec);
    seconds -= step;
    if (target_) {
      spring(step, *target_);
    } else if (range.contains(offset_)) {
      coast(step);
      finished_ = finished_ && range.contains(offset_);
    } else if (bounces) {
      spring(step, range.clamp(offset_));
    }
    if (!target_ && !bounces && !range.contains(offset_)) {
      offset_ = range.clamp(offset_);
      finished_ = true;
    }
  }
}

void Glide::coast(double seconds) {
  const double slowed = velocity_ * std::exp(-seconds / kCoastSec);
  offset_ += coastingDistance(velocity_ - slowed);
  velocity_ = slowed;
  finished_ = std::abs(velocity_) < kRestSpeed;
}

void Glide::spring(double seconds, double rest) {
  const double distance = offset_ - rest;
  const double drift = velocity_ + kSpringRate * distance;
  const double decay = std::exp(-kSpringRate * seconds);
  offset_ = rest + (distance + drift * seconds) * decay;
  velocity_ = (velocity_ - kSpringRate * drift * seconds) * decay;
  if (std::abs(offset_ - rest) < kRestDistance && std::abs(velocity_) < kRestSpeed) {
    offset_ = rest;
    finished_ = true;
  }
}

}  // namespace velora::ui
