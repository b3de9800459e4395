#include "ui/scroll/velocity_tracker.h"

#include <algorithm>

namespace velora::ui {
namespace {

// Only the end of a stroke says how the runner meant to throw the content.
constexpr double kWindowSec = 0.1;
// Events that arrive in one burst say nothing about speed.
constexpr double kShortestSpanSec = 0.004;
// Faster than this (points a second) a list is only a blur.
constexpr double kTopSpeed = 6000;

}  // namespace

void VelocityTracker::add(double seconds, QPointF position) {
  samples_.push_back({seconds, position});
  while (seconds - samples_.front().seconds > kWindowSec) {
    samples_.pop_front();
  }
}

QPointF VelocityTracker::velocityAt(double seconds) const {
  if (samples_.empty() || seconds - samples_.back().seconds > kWindowSec) {
    return {};
  }
  const double span = seconds - samples_.front().seconds;
  if (span < kShortestSpanSec) {
    return {};
  }
  const QPointF velocity = (samples_.back().position - samples_.front().position) / span;
  return {std::clamp(velocity.x(), -kTopSpeed, kTopSpeed), std::clamp(velocity.y(), -kTopSpeed, kTopSpeed)};
}

}  // namespace velora::ui
