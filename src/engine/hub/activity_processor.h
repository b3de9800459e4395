#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/hub/activity_processor_delegates.h"
#include "engine/hub/calibration_tables.h"
#include "engine/hub/core_wrapper_delegate.h"
#include "engine/hub/engine_services.h"
#include "engine/hub/hybrid_processor.h"
#include "engine/hub/location_wrapper_delegate.h"
#include "engine/hub/sensor_control.h"
#include "engine/location/location_parameters.h"
#include "engine/location/receiver_status.h"

namespace velora::engine {

class CoreWrapper;
class LocationWrapper;

enum class ComponentType { Motion = 0, Location = 1 };

/// The hub of the engine. It runs the sensors, leads their data through step detection, the GPS filter and the fusion,
/// keeps the live snapshot and totals, and tells its subscribers. Profile, calibration and totals outlast the process.
class ActivityProcessor final : private SensorListener,
                                private CoreWrapperStepDelegate,
                                private LocationWrapperDelegate,
                                private HybridProcessorDelegate {
public:
  /// Revives the state file. Both components start off.
  explicit ActivityProcessor(EngineServices services);
  ~ActivityProcessor() override;

  /// Switches both components off and commits, as destruction otherwise does.
  void shutDown();

  void activateComponentType(ComponentType type);
  /// When shutting down, the fusion keeps what it needs to bridge the gap after a restart.
  void deactivateComponentType(ComponentType type, bool shuttingDown);
  bool isActiveComponentType(ComponentType type) const;
  bool isAnythingActive() const { return core_ || location_; }
  bool isLocationEnabledMode() const { return location_ != nullptr; }

  /// None of these is owned, and one that has been destroyed is not called.
  void addSubscriber(ActivityProcessorSubscriber* subscriber) { subscribers_.add(subscriber); }
  void removeSubscriber(ActivityProcessorSubscriber* subscriber) { subscribers_.remove(subscriber); }
  void setSampleMonitorDelegate(ActivityProcessorSampleMonitorDelegate* delegate) { sampleMonitor_ = delegate; }
  void setAccelLapseDelegate(ActivityProcessorAccelLapseDelegate* delegate) { accelLapseDelegate_ = delegate; }

  /// Settles the distance held back so far, so that none of it counts towards what begins now.
  void notifyUserStartedRecording() { fusion_.resolveUsingAccel(); }

  const ActivitySnapshotData& getSnapshot();
  ActivitySummaryData getCumulative() const;
  void resetCounters();

  void setAccelerometerDisabled(bool disabled);
  bool accelerometerDisabled() const { return accelerometerDisabled_; }
  void setLocationDesiredAccuracy(double meters) { sensors_.setDesiredAccuracy(meters); }
  double locationDesiredAccuracy() const { return sensors_.desiredAccuracy(); }

  /// While location is off these do nothing and read 0.
  void locationSetRelaxedConstraints(bool relax);
  void setPositioningMode(LocationPositioningMode mode);
  LocationPositioningMode positioningMode() const;
  void setLocationUserMode(LocationUserMode mode);
  LocationUserMode locationUserMode() const;
  double locationSignalLevel() const;
  std::uint32_t locationStatusFlags() const;
  void setStartLocation(const LocationData& point);
  /// Brings the track up to the latest fix. Subscribers hear of the point before this returns.
  void flushHighResLocations();

  const UserProfile& profile() const { return tables_.profile; }
  const CalibrationTables& calibrationTables() const { return tables_; }
  const MotionCalibration& currentCalibrationTable() const { return tables_.mode(isLocationEnabledMode()).table; }
  /// These take effect on the next step and are committed at once. See `CalibrationTables`.
  void setUserProfile(const UserProfile& profile, bool shouldResetTable);
  CalibrationResult adjustCalibrationWithSteps(std::span<const StepData> steps, double distanceMeters,
                                               CalibrationOptions options);
  bool undoAdjustCalibrationWithSteps();
  void restoreCalibrationTables(const CalibrationTables& tables);

  /// Writes the state file.
  void commit();

private:
  void didAccelerate(const AccelerationSample& sample) override;
  void didUpdateToLocation(const PositionFix& fix) override;
  void locationDidFail(LocationError error) override;

  void didDetectStep(const StepInfo& info) override;
  void didDetectSteppingState(bool isStepping, double detectionTimeUtcSec) override;
  void accelLapsedForInterval(double seconds) override;
  void motionSamplesStarted() override;
  void motionSamplesEnded() override;

  void didUpdateLocationRaw(const LocationRaw& fix) override;
  void didUpdateLocation(const LocationData& point) override;

  void didUpdateData(const HybridData& update) override;
  std::uint32_t getCalories(const LocationData& from, const LocationData& to) const override;
  double getAccelUptime() const override;
  bool maybeStepping() const override;

  void revive();
  void loadCurrentTable(std::string_view operation);
  void calibrationDidChange();
  void startAccelerometer();
  void stopAccelerometer();
  void componentsDidChange();
  void refreshStepSpeed();
  double now() const { return services_.host.nowUtcSec(); }

  EngineServices services_;
  SensorControl sensors_;
  HybridProcessor fusion_;
  CalibrationTables tables_;
  /// Each exists exactly while its component is active.
  std::unique_ptr<CoreWrapper> core_;
  std::unique_ptr<LocationWrapper> location_;
  /// Wrappers wait here for the next heartbeat, because a subscriber may switch off the very one that is calling it.
  std::vector<std::shared_ptr<void>> retiredWrappers_;
  std::unique_ptr<Timer> heartbeat_;

  WeakList<ActivityProcessorSubscriber> subscribers_;
  WeakRef<ActivityProcessorSampleMonitorDelegate> sampleMonitor_;
  WeakRef<ActivityProcessorAccelLapseDelegate> accelLapseDelegate_;

  ActivitySnapshotData snapshot_;
  ActivitySummaryData cumulative_;
  /// None while nothing is active.
  std::optional<double> activationUtcSec_;
  bool accelerometerDisabled_ = false;
};

}  // namespace velora::engine
