#pragma once

#include "engine/location/location_point.h"
#include "engine/motion/signal_buffer.h"

namespace velora::engine {

class LocationParameters;

/// A stretch of fixes that is not to be trusted in some respect.
struct Zone {
  /// Enters the zone, or starts it afresh.
  void start(double utcSec) { *this = {true, utcSec, 0}; }
  bool isOlderThan(double seconds, double utcSec) const { return utcSec - startUtcSec > seconds; }

  bool isActive = false;
  double startUtcSec = 0;
  int calmFixes = 0;
};

/// Follows the fixes at three resolutions and recognises the ways in which a receiver goes wrong.
class FixAnalyzer {
public:
  explicit FixAnalyzer(const LocationParameters& parameters) : parameters_(parameters) {}

  /// Answers whether the fix became the new `spacedPoint`.
  bool analyze(const LocationRaw& fix);
  /// Leaves all zones and forgets the top speed. The points stay, so that the next fix is still compared with the last.
  void reset();

  /// Every fix.
  const LocationPoint& latestPoint() const { return latest_; }
  /// The fixes that moved.
  const LocationPoint& movedPoint() const { return moved_; }
  /// Fixes at least 3 s and 10 m apart.
  const LocationPoint& spacedPoint() const { return spaced_; }

  /// The vertical accuracy is poor, which means few satellites.
  const Zone& badAccuracyZone() const { return badAccuracy_; }
  /// The reported speed jumps.
  bool isInNoisySpeedZone() const { return noisySpeed_.isActive; }
  /// The position jumps.
  bool isInNoisyMotionZone() const { return noisyMotion_.isActive; }
  /// The position hangs and then catches up in a leap.
  bool isInStickyZone() const { return sticky_.isActive; }
  bool isOnCurve() const { return isOnCurve_; }
  /// The highest reported speed of the last 40 fixes.
  double topSpeed() const { return speeds_.max(); }

private:
  void watchAccuracy();
  bool isSpeedNoisy() const;
  void watchSpeed();
  void watchMotion();
  void watchStickiness();
  bool isSpacedFromLast(const LocationRaw& fix) const;
  void watchCurve();

  const LocationParameters& parameters_;
  LocationPoint latest_;
  LocationPoint moved_;
  LocationPoint spaced_;
  Zone badAccuracy_;
  Zone noisySpeed_;
  Zone noisyMotion_;
  Zone sticky_;
  bool isOnCurve_ = false;
  SignalBuffer<double> speeds_{40};
  SignalBuffer<double> lastTwoSpeeds_{2};
  SignalBuffer<double> courseChanges_{6};
};

}  // namespace velora::engine
