#pragma once

namespace velora::engine {

/// Chooses a parameter set. Sets 3 to 14, for faster or coarser movement, go by their number.
enum class LocationUserMode { Unrestricted = 0, Walking = 1, Running = 2 };

/// The limits of one kind of movement, in meters and seconds.
struct LocationParams {
  /// At or below this the user is not moving.
  double speedZeroMax;
  /// The largest plausible speed of the fixes.
  double speedInMax;
  /// How far a point's speed may rise above the mean of those before it.
  double speedOutDeltaCap;
  /// The largest speed of a point. Staying above it switches to the unrestricted set.
  double speedOutCap;
  /// The largest plausible acceleration of the fixes.
  double accelInMax;
  double elevationMin;
  double elevationMax;
  /// The first altitude holds for the whole track, as on water.
  bool elevationIsFlat;
  /// A deviation of speed, or an acceleration, beyond these starts a noisy-motion zone.
  double noisySpeedDelta;
  double noisyAccel;
  bool extraSmoothingFlag;
  /// How far fixes without a course must get from the start before the track begins, without and with steps.
  double activeDistanceMin;
  double activeDistanceMinWithSteps;
  /// The least time between accepted fixes, and between regular points.
  double rateControlInterSampleInput;
  double rateControlInterSampleOutput;
  /// A speed, or a deviation of speed, at which the signal counts as lost.
  double gpsAcquiringToNosignalSpeed;
  double gpsAcquiringToNosignalSpeedDelta;
  /// A fix within the `Max` accuracies keeps the signal; one within the `Bad` accuracies can also acquire it.
  double gpsAccuracyHorizMax;
  double gpsAccuracyHorizBad;
  double gpsAccuracyVertMax;
  double gpsAccuracyVertBad;
  /// After a gap this long every tick lowers the signal level.
  double gpsInterSampleDRMin;
  /// The longest average gap between fixes at which acquiring starts, and at which it succeeds.
  double gpsInterSampleAcquiringEntry;
  double gpsInterSampleActiveEntry;
};

/// The fifteen parameter sets and which of them is in force.
class LocationParameters {
public:
  static constexpr int kSetCount = 15;

  /// A mode that has no set is ignored.
  void setUserMode(LocationUserMode mode);
  LocationUserMode userMode() const { return mode_; }
  bool isOnFoot() const { return mode_ == LocationUserMode::Walking || mode_ == LocationUserMode::Running; }

  const LocationParams& active() const;
  static const LocationParams& unrestricted();

  void relaxConstraints(bool relax) { isRelaxed_ = relax; }
  bool isRelaxed() const { return isRelaxed_; }
  /// The limit as it applies now: `factor` times wider while constraints are relaxed.
  double widened(double limit, double factor = 3) const { return isRelaxed_ ? limit * factor : limit; }

private:
  LocationUserMode mode_ = LocationUserMode::Unrestricted;
  bool isRelaxed_ = false;
};

}  // namespace velora::engine
