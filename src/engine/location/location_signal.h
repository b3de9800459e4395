#pragma once

#include "engine/location/location_data.h"
#include "engine/motion/signal_buffer.h"

namespace velora::engine {

/// Rates the GPS signal from 0 to 1 by how accurate the fixes are and how often they come.
class LocationSignal {
public:
  LocationSignal() { reset(); }

  void push(const LocationRaw& fix);
  /// Each call lowers the level while fixes are overdue.
  void updateTime(double utcSec);
  void reset();

  /// The horizontal accuracy at which the level reaches 0.
  void setAccLimits(double horizMeters) { horizAccuracyLimit_ = horizMeters; }
  void setInterSampleThresholdSecs(double seconds) { interSampleThresholdSecs_ = seconds; }

  double getSignalLevel() const { return level_; }
  /// The mean gap between the fixes of the last 8 s; 10 s when there was only one.
  double getInterSampleTimeAverage() const { return timeDeltaAve_; }

private:
  double levelOf(const LocationRaw& fix) const;
  double averageGapBefore(double utcSec) const;
  void addSample(double level);

  SignalBuffer<double> samples_{4};
  SignalBuffer<double> fixTimes_{10};
  double lastSampleTime_ = 0;
  double timeDeltaAve_ = 0;
  double level_ = 0;
  double horizAccuracyLimit_ = 100;
  double interSampleThresholdSecs_ = 10;
};

}  // namespace velora::engine
