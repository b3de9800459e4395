#pragma once

#include <memory>
#include <optional>

#include "engine/base/host.h"
#include "engine/hub/core_wrapper_delegate.h"
#include "engine/hub/step_wrapper.h"
#include "engine/motion/motion_engine.h"

namespace velora::engine {

class MotionCalibration;

/// The sample in the motion engine's units and axes. The reading must be finite.
MotionSample toMotionSample(const AccelerationSample& sample, double intervalSec);

/// Feeds the motion engine, dates its steps by the wall clock, and notices when the samples stop.
class CoreWrapper {
public:
  CoreWrapper(Host& host, CoreWrapperStepDelegate& delegate);

  void pushAccelerometerSample(const AccelerationSample& sample);
  /// False when the engine refused a row; those before it are in force.
  bool setCalibration(const MotionCalibration& calibration);
  /// The next sample starts step detection afresh, and the time until then is no lapse.
  void reset() { previous_.reset(); }
  /// Stops the timers and all calls to the delegate, which may do this during one.
  void invalidate();

  /// Seconds for which samples have been arriving: -1 before the very first, 0 while they have ended.
  double getAccelUptime() const;
  bool maybeStillStepping() const;

  /// The engine's own totals since it last started afresh.
  std::uint32_t getCumulativeStepCount() const { return storage().getCurrentDayStepCount(); }
  double getCumulativeDistance() const { return storage().getAccumulatedDistance() / 100.0; }
  std::uint32_t getCumulativeCalories() const { return storage().getAccumulatedCalories(); }
  double getCumulativeActiveTime() const { return storage().getAccumulatedActivityTime() / 1000.0; }

private:
  struct SampleTimes {
    double sensorSec;
    double utcSec;
  };

  double advanceTimeBase(SampleTimes times);
  void keepUpWithWallClock(double nowUtcSec);
  void watchForLapse(double nowUtcSec);
  void armLapseTimer(double delaySec);
  void checkForLapse();
  void processStep(const StepMeasurement& step);
  void processSteppingState(bool isStepping, std::uint32_t relTimeMs);
  double utcSecAt(std::uint32_t relTimeMs) const { return timeStampOffset_ + relTimeMs / 1000.0; }
  const StorageProcessor& storage() const { return engine_.getStorageProcessor(); }

  Host& host_;
  CoreWrapperStepDelegate* delegate_;
  double lapseIntervalSec_;
  double resyncIntervalSec_;
  MotionEngine engine_;
  StepWrapper stepWrapper_;
  /// None while there is no time base.
  std::optional<SampleTimes> previous_;
  /// The wall-clock time at which the engine's relative clock read 0.
  double timeStampOffset_ = 0;
  /// Set while the two clocks disagree.
  std::optional<double> apartSinceUtcSec_;
  std::optional<double> accelStartUtcSec_;
  double lastSampleUtcSec_ = 0;
  /// When the lapse timer was last set, and whether a sample has come since.
  double armedUtcSec_ = 0;
  bool sampledSinceArmed_ = false;
  /// Exists while samples are arriving.
  std::unique_ptr<Timer> lapseTimer_;
  std::unique_ptr<Timer> steppingTimer_;
};

}  // namespace velora::engine
