/*
 * Owns the motion and location components, the totals and the calibration tables, and keeps them
 * in one stored state. A component is active exactly while its wrapper exists; switching one on or
 * off updates the sensors, the fusion and the step calibration and ends in componentsDidChange,
 * which runs the clock of active time. The state is read once at construction and written by
 * commit, after calibration changes and at shutdown.
 */
#include "engine/hub/activity_processor.h"

#include <string>

#include "engine/base/debug_log.h"
#include "engine/base/engine_filesystem.h"
#include "engine/hub/core_wrapper.h"
#include "engine/hub/location_wrapper.h"
#include "engine/hub/processor_state.h"

// The hub's components, settings and stored state. The way of the data is in activity_processor_events.cpp.
namespace velora::engine {
namespace {

constexpr double kHeartbeatSec = 5;

}  // namespace

// The stored state is brought back before the heartbeat starts and before any component can be
// activated.
ActivityProcessor::ActivityProcessor(EngineServices services)
    : services_(services), sensors_(services.host, *this), fusion_(services.host, *this) {
  revive();
  heartbeat_ = services_.host.startTimer(kHeartbeatSec, Timer::Mode::Repeating, [this] {
    // Retired wrappers live on until this tick, so one that is deactivated from within its own
    // callback is not destroyed while still running.
    retiredWrappers_.clear();
    sensors_.checkBackgroundTime();
  });
}

ActivityProcessor::~ActivityProcessor() {
  // The heartbeat doubles as the sign that shutDown has not run yet.
  if (heartbeat_) {
    shutDown();
  }
}

// Both components go before the commit, because switching off the last one adds the running time
// to the stored totals.
void ActivityProcessor::shutDown() {
  deactivateComponentType(ComponentType::Motion, /*shuttingDown=*/true);
  deactivateComponentType(ComponentType::Location, /*shuttingDown=*/true);
  heartbeat_.reset();
  commit();
}

void ActivityProcessor::activateComponentType(ComponentType type) {
  if (isActiveComponentType(type)) {
    return;
  }
  if (type == ComponentType::Location) {
    location_ = std::make_unique<LocationWrapper>(services_.host, services_.prefs,
                                                  static_cast<LocationWrapperDelegate&>(*this));
    // The processor gets the address of the hub's own table. Assigning new tables replaces the
    // content in place, so that address stays valid.
    location_->processor().setMotionCalibration(&tables_.location.table);
    sensors_.startLocation();
    fusion_.setLocationEnabled(true, /*shuttingDown=*/false);
  } else {
    core_ = std::make_unique<CoreWrapper>(services_.host, static_cast<CoreWrapperStepDelegate&>(*this));
    startAccelerometer();
    fusion_.setAccelerometricsEnabled(true, /*shuttingDown=*/false);
  }
  // Runs for either component: a new core needs its first table, and an existing one gets the
  // current table again when location joins.
  loadCurrentTable("activateComponentType");
  componentsDidChange();
}

void ActivityProcessor::deactivateComponentType(ComponentType type, bool shuttingDown) {
  if (!isActiveComponentType(type)) {
    return;
  }
  if (type == ComponentType::Location) {
    location_->invalidate();
    // The move leaves location_ null, so the component already counts as inactive in the calls
    // that follow.
    retiredWrappers_.emplace_back(std::move(location_));
    sensors_.stopLocation(isAnythingActive());
    fusion_.setLocationEnabled(false, shuttingDown);
    loadCurrentTable("deactivateComponentType");
  } else {
    core_->invalidate();
    retiredWrappers_.emplace_back(std::move(core_));
    stopAccelerometer();
    fusion_.setAccelerometricsEnabled(false, shuttingDown);
  }
  componentsDidChange();
}

bool ActivityProcessor::isActiveComponentType(ComponentType type) const {
  return type == ComponentType::Location ? location_ != nullptr : core_ != nullptr;
}

// activationUtcSec_ is set while at least one component is active. If motion starts at 100,
// location joins at 110 and the last of them stops at 160, the clock starts once and adds 60
// seconds.
void ActivityProcessor::componentsDidChange() {
  sensors_.componentsDidChange(isLocationEnabledMode());
  if (isAnythingActive() && !activationUtcSec_) {
    activationUtcSec_ = now();
    fusion_.start();
  } else if (!isAnythingActive() && activationUtcSec_) {
    // Must come before the reset, since getCumulative adds the running stretch only while the
    // activation time is set.
    cumulative_ = getCumulative();
    activationUtcSec_.reset();
    fusion_.stop();
  }
}

// Stops the samples but keeps the core, so motion still counts as active. Enabling starts the
// sensor only if there is a core to use it.
void ActivityProcessor::setAccelerometerDisabled(bool disabled) {
  accelerometerDisabled_ = disabled;
  if (disabled) {
    stopAccelerometer();
  } else if (core_) {
    startAccelerometer();
  }
}

void ActivityProcessor::startAccelerometer() {
  if (!accelerometerDisabled_) {
    sensors_.startAccelerometer();
  }
}

void ActivityProcessor::stopAccelerometer() {
  sensors_.stopAccelerometer(isAnythingActive());
  if (core_) {
    core_->reset();
  }
}

// Refreshes the member and returns a reference to it, so a caller that needs the values later
// should copy them. Without location the signal strength is 0.
const ActivitySnapshotData& ActivityProcessor::getSnapshot() {
  snapshot_.timeUtcSec = now();
  snapshot_.gpsSignalStrength = location_ ? location_->gpsSignalStrength() : 0;
  snapshot_.speedMetersPerSec = fusion_.calculateSpeed();
  snapshot_.locationSpeed = fusion_.calculateLocationSpeed();
  refreshStepSpeed();
  return snapshot_;
}

// Adds the running stretch to a copy: 300 stored seconds and an activation 40 seconds ago give
// 340, while cumulative_ stays at 300.
ActivitySummaryData ActivityProcessor::getCumulative() const {
  ActivitySummaryData totals = cumulative_;
  if (activationUtcSec_) {
    totals.durationSec += now() - *activationUtcSec_;
  }
  return totals;
}

void ActivityProcessor::resetCounters() {
  cumulative_ = {.startTimeUtcSec = now()};
  if (activationUtcSec_) {
    // Moves the running stretch to the same instant, or the time before the reset would be counted
    // again.
    activationUtcSec_ = cumulative_.startTimeUtcSec;
  }
  if (core_) {
    core_->reset();
  }
}

// This and the location settings below reach only a live component. Without one a setter does
// nothing and keeps no value for later, and a getter answers with a fixed default.
void ActivityProcessor::locationSetRelaxedConstraints(bool relax) {
  if (location_) {
    location_->processor().relaxConstraints(relax);
  }
}

void ActivityProcessor::setPositioningMode(LocationPositioningMode mode) {
  if (location_) {
    location_->processor().setPositioningMode(mode);
  }
}

LocationPositioningMode ActivityProcessor::positioningMode() const {
  return location_ ? location_->processor().getPositioningMode() : LocationPositioningMode::None;
}

void ActivityProcessor::setLocationUserMode(LocationUserMode mode) {
  if (location_) {
    location_->processor().setUserMode(mode);
  }
}

LocationUserMode ActivityProcessor::locationUserMode() const {
  return location_ ? location_->processor().userMode() : LocationUserMode::Unrestricted;
}

double ActivityProcessor::locationSignalLevel() const {
  return location_ ? location_->processor().getSignalLevel() : 0;
}

std::uint32_t ActivityProcessor::locationStatusFlags() const {
  return location_ ? location_->processor().getStatus() : 0;
}

void ActivityProcessor::setStartLocation(const LocationData& point) {
  if (location_) {
    location_->processor().startLocation(point);
  }
}

void ActivityProcessor::flushHighResLocations() {
  if (location_) {
    location_->flushHighResLocations();
  }
}

void ActivityProcessor::setUserProfile(const UserProfile& profile, bool shouldResetTable) {
  tables_.setProfile(profile, shouldResetTable);
  calibrationDidChange();
}

// Only a successful adjustment with the commit option reloads and stores the tables; otherwise
// just the result is returned.
CalibrationResult ActivityProcessor::adjustCalibrationWithSteps(std::span<const StepData> steps, double distanceMeters,
                                                                CalibrationOptions options) {
  const CalibrationResult result = tables_.adjust(steps, distanceMeters, options);
  if (result == CalibrationResult::Ok && options.commit) {
    calibrationDidChange();
  }
  return result;
}

bool ActivityProcessor::undoAdjustCalibrationWithSteps() {
  if (!tables_.undo()) {
    return false;
  }
  calibrationDidChange();
  return true;
}

void ActivityProcessor::restoreCalibrationTables(const CalibrationTables& tables) {
  tables_ = tables;
  calibrationDidChange();
}

void ActivityProcessor::calibrationDidChange() {
  loadCurrentTable("applyCalibration");
  commit();
}

// Without a core there is nothing to load, and the next activation of motion does it. A failure is
// logged and does not stop the caller.
void ActivityProcessor::loadCurrentTable(std::string_view operation) {
  if (core_ && !core_->setCalibration(currentCalibrationTable())) {
    services_.log.logDebug("[F:ACPR]:" + std::string(operation) + ": calibration on coreWrapper failed");
  }
}

// Stores cumulative_ as it stands, without the stretch still running; that is added once the last
// component stops.
void ActivityProcessor::commit() {
  const ProcessorState state{snapshot_, cumulative_, tables_, fusion_.getState()};
  services_.files.writeData(state.encode(), Domain::Documents, ProcessorState::kPath);
}

// A missing file is decoded as an empty buffer. If the state holds no totals, they begin at the
// present time.
void ActivityProcessor::revive() {
  const ProcessorState state = ProcessorState::decode(
      services_.files.dataFromItem(Domain::Documents, ProcessorState::kPath).value_or(ByteBuffer()));
  snapshot_ = state.snapshot;
  cumulative_ = state.cumulative.value_or(ActivitySummaryData{.startTimeUtcSec = now()});
  tables_ = state.tables;
  fusion_.setState(state.fusion);
}

}  // namespace velora::engine
