/*
 * Builds the vertices of a coloured triangle strip from the pieces of a recorded run, and can
 * append a colour scale to the same strip. Each piece adds a pair of vertices at its start and one
 * at its end, while gaps are bridged by triangles without area, so one strip holds the whole
 * route. A speed profile turns the time at each end into a ratio, from which the colour is chosen.
 */
#include "screens/map/drawing/route_strip.h"

#include "screens/map/drawing/pace_colors.h"

namespace velora::screens {
namespace {

constexpr double kHalfWidth = 8;
constexpr double kSpeedsPerSec = 0.1;
// Spread over a narrower range, the colours would only show noise.
constexpr float kMinSpeedRange = 0.01F;

QPointF pointOf(engine::ViewPoint point) {
  return {point.x, point.y};
}

/// Within a few percent, and without a square root.
double approximateLength(const QPointF& vector) {
  const double x = std::abs(vector.x());
  const double y = std::abs(vector.y());
  // The vector (3, 4) gives 5.23 instead of 5, and (10, 0) gives 9.83 instead of 10. The strip's
  // width is off by as little.
  return 0.9833984375 * std::max(x, y) + 0.4306640625 * std::min(x, y);
}

void appendPair(std::vector<StripVertex>& strip, const QPointF& middle, const QPointF& normal, const QColor& color) {
  strip.push_back({middle + normal, color, 0});
  strip.push_back({middle - normal, color, 1});
}

/// Repeats the vertices on both sides of a gap, so that the triangles across it have no area.
void breakStrip(std::vector<StripVertex>& strip, const QPointF& nextVertex) {
  if (!strip.empty()) {
    // After a and b, with c and d to come, the strip reads a, b, b, c, c, d, so each triangle
    // across the gap has two equal corners. This needs `nextVertex` to be the very vertex that is
    // appended next. The red is never seen.
    strip.push_back({strip.back().position, Qt::red});
    strip.push_back({nextVertex, Qt::red});
  }
}

float speedAt(const std::vector<float>& speeds, double durationSec) {
  const double position = durationSec * kSpeedsPerSec;
  // Written as a negation so that NaN also ends here.
  if (speeds.empty() || !(position > -1)) {
    return 0;
  }
  const size_t last = speeds.size() - 1;
  // Times past the end take the last speed. At 25 seconds the position is 2.5, halfway between the
  // speeds at indexes 2 and 3.
  const double within = std::clamp<double>(position, 0, last);
  const auto index = static_cast<size_t>(within);
  return std::lerp(speeds[index], speeds[std::min(index + 1, last)], static_cast<float>(within - index));
}

}  // namespace

SpeedProfile SpeedProfile::of(std::vector<float> speeds) {
  SpeedProfile profile{std::move(speeds)};
  for (const float speed : profile.speeds) {
    // A minimum of 0 means that no moving speed has been seen yet. Speeds of 0, 2.5 and 3 give the
    // bounds 2.5 and 3.
    if (speed > 0 && (profile.minSpeed == 0 || speed < profile.minSpeed)) {
      profile.minSpeed = speed;
    }
    profile.maxSpeed = std::max(profile.maxSpeed, speed);
  }
  return profile;
}

float SpeedProfile::ratioAt(double durationSec) const {
  // For a nearly even run the ratio is taken from 0 instead: with bounds of 2.995 and 3, a speed
  // of 2.995 gives 0.998. The result is not clamped, so a speed of 0 between bounds of 2 and 4
  // gives -1.
  const float lowerBound = maxSpeed - minSpeed < kMinSpeedRange ? 0 : minSpeed;
  const float range = maxSpeed - lowerBound;
  return range > 0 ? (speedAt(speeds, durationSec) - lowerBound) / range : 0;
}

std::vector<StripVertex> routeStrip(std::span<const engine::ActivityRecordingDisplayFragment> fragments,
                                    const SpeedProfile* profile) {
  const auto colorAt = [profile](double time) { return overlayColorForRatio(profile ? profile->ratioAt(time) : 0); };
  std::vector<StripVertex> strip;
  engine::ViewPoint previousEnd;
  for (const auto& fragment : fragments) {
    // A piece without length has no direction, and its normal would divide by zero.
    if (fragment.start == fragment.end) {
      continue;
    }
    const QPointF way = pointOf(fragment.end) - pointOf(fragment.start);
    const QPointF normal = QPointF(-way.y(), way.x()) * kHalfWidth / approximateLength(way);
    // A piece that starts where the last drawn one ended simply goes on, and the triangles between
    // their two pairs fill the bend. Before the first piece the strip is empty and nothing is
    // broken.
    if (fragment.start != previousEnd) {
      breakStrip(strip, pointOf(fragment.start) + normal);
    }
    appendPair(strip, pointOf(fragment.start), normal, colorAt(fragment.startTime));
    appendPair(strip, pointOf(fragment.end), normal, colorAt(fragment.endTime));
    previousEnd = fragment.end;
  }
  return strip;
}

void appendScaleBar(std::vector<StripVertex>& strip, const QRectF& bounds) {
  const QPointF normal(0, kHalfWidth);
  // The vertex passed here must equal the first one of the green pair below.
  breakStrip(strip, bounds.topLeft() + normal);
  appendPair(strip, bounds.topLeft(), normal, Qt::green);
  appendPair(strip, {bounds.center().x(), bounds.top()}, normal, Qt::yellow);
  appendPair(strip, bounds.topRight(), normal, Qt::red);
}

}  // namespace velora::screens
