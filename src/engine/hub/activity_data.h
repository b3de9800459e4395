#pragma once

#include <cstdint>
#include <string>

#include "engine/location/location_data.h"

// Calories are thousandths of a kilocalorie throughout. The stored forms are in activity_data_layout.h.
namespace velora::engine {

/// One counted step.
struct StepData {
  /// When the step was detected, which is its end.
  double baseTimeUtcSec = 0;
  std::uint16_t activeTimeMs = 0;
  std::uint16_t distanceCm = 0;
  std::uint16_t distanceCmCalibrated = 0;
  std::uint16_t speedCmSec = 0;
  std::uint16_t calories = 0;
  std::uint16_t statusFlags = 0;
  std::uint8_t cadenceStepsPerMin = 0;

  bool operator==(const StepData&) const = default;
};

/// The bits of `HybridData::statusFlags`. They are stored in recordings.
struct HybridStatus {
  static constexpr std::uint32_t kStartedMoving = 0x1;
  static constexpr std::uint32_t kStoppedMoving = 0x2;
  static constexpr std::uint32_t kGpsTrusted = 0x4;
  static constexpr std::uint32_t kMotionEnabled = 0x8;
  static constexpr std::uint32_t kLocationEnabled = 0x10;

  // Which source gave the speed, and why.
  static constexpr std::uint32_t kGpsSpeedNoSamples = 0x20;
  static constexpr std::uint32_t kStepSpeedNoTrustedPoint = 0x40;
  static constexpr std::uint32_t kStepSpeedGpsSettling = 0x80;
  static constexpr std::uint32_t kGpsSpeedAccelSettling = 0x100;
  static constexpr std::uint32_t kStepSpeedSlowCadence = 0x200;
  static constexpr std::uint32_t kGpsSpeedFastCadence = 0x400;

  static constexpr std::uint32_t kNotStepping = 0x800;
  static constexpr std::uint32_t kStepResolutionForced = 0x1000;
};

/// Steps and GPS fused. Inside the fusion the amounts are running totals; in a notification or a recording they are
/// increments since the update before.
struct HybridData {
  double baseTimeUtcSec = 0;
  double speedMetersPerSec = 0;
  /// See `HybridStatus`.
  std::uint32_t statusFlags = 0;
  double distanceMeters = 0;
  /// The distance and the time between trusted GPS points, and their number.
  double locationDistanceMeters = 0;
  double activeLocationTimeSec = 0;
  std::uint32_t locationCount = 0;
  std::uint32_t signalLossCount = 0;
  std::uint32_t calories = 0;

  bool operator==(const HybridData&) const = default;
};

/// One moment of activity.
struct ActivitySnapshotData {
  double timeUtcSec = 0;
  /// The fusion trusts GPS.
  bool gpsSignalActiveFlag = false;
  double gpsSignalStrength = 0;
  /// The fused speed, chosen from `locationSpeed` and `accelSpeed`.
  double speedMetersPerSec = 0;
  std::uint32_t cadenceStepsPerMin = 0;
  /// The last filtered location.
  LocationData locationData;
  double locationSpeed = 0;
  double accelSpeed = 0;

  bool operator==(const ActivitySnapshotData&) const = default;
};

/// The totals of a stretch of activity. Only recordings keep the fields after `calories`.
struct ActivitySummaryData {
  double startTimeUtcSec = 0;
  /// Pauses excluded.
  double durationSec = 0;
  /// The sum of the steps' durations.
  double activeTimeSec = 0;
  std::uint32_t stepCount = 0;
  /// The fused distance.
  double distanceMeters = 0;
  std::uint32_t calories = 0;
  /// Time without accelerometer samples.
  double deadAccelTimeSec = 0;
  double activeLocationTime = 0;
  /// What GPS alone and the steps alone measured, in meters.
  double locationDistance = 0;
  double accelDistance = 0;
  std::uint32_t signalLossCount = 0;
  std::uint32_t locationCount = 0;
  /// The id of the recording; not stored.
  std::string fileName;

  bool operator==(const ActivitySummaryData&) const = default;
};

}  // namespace velora::engine
