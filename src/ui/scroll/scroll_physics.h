#pragma once

#include <algorithm>
#include <optional>

namespace velora::ui {

/// The offsets at which scrolled content may rest along one axis, in points.
struct ScrollRange {
  double min = 0;
  double max = 0;

  double clamp(double offset) const { return std::clamp(offset, min, max); }
  bool contains(double offset) const { return offset >= min && offset <= max; }
};

/// Where content shows when a finger has pulled it to `offset`: beyond the range it follows with growing reluctance.
double stretched(double offset, ScrollRange range, double viewLength);

/// The inverse of `stretched`, for a finger that catches content while it is beyond the range.
double unstretched(double offset, ScrollRange range, double viewLength);

/// How far content released at `velocity` (points a second) travels before friction stops it.
double coastingDistance(double velocity);

/// The page edge on which a drag that began at `startOffset` settles: never more than one page away.
double pageTarget(double startOffset, double offset, double velocity, double pageLength, ScrollRange range);

/// Content moving by itself along one axis. The result does not depend on how time is cut into steps.
class Glide {
public:
  /// Coasts to a halt, and springs back if that takes it out of its range.
  static Glide coasting(double offset, double velocity) { return {offset, velocity, std::nullopt}; }
  /// Springs to `target`.
  static Glide toward(double target, double offset, double velocity = 0) { return {offset, velocity, target}; }

  /// The range is given with every step because rows and insets may change during a glide.
  void advance(double seconds, ScrollRange range, bool bounces = true);

  double offset() const { return offset_; }
  double velocity() const { return velocity_; }
  std::optional<double> target() const { return target_; }
  bool isFinished() const { return finished_; }

private:
  Glide(double offset, double velocity, std::optional<double> target)
      : offset_(offset), velocity_(velocity), target_(target) {}

  void coast(double seconds);
  void spring(double seconds, double rest);

  double offset_;
  double velocity_;
  std::optional<double> target_;
  bool finished_ = false;
};

}  // namespace velora::ui
