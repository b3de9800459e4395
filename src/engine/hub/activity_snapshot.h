#pragma once

#include "engine/hub/activity_data.h"

namespace velora::engine {

/// The values are stored in recordings.
enum class RecordingState { Inactive = 0, Recording = 1, Paused = 2, Finished = 3 };

/// Totals as the application sees them. Calories are thousandths of a kilocalorie.
using ActivitySummary = ActivitySummaryData;

/// One moment of activity, live or from a recording.
struct ActivitySnapshot {
  static ActivitySnapshot from(const ActivitySnapshotData& data, const ActivitySummaryData& totals) {
    const GeoLocation& place = data.locationData.location;
    return {.timeUtcSec = data.timeUtcSec,
            .gpsSignalStrength = data.gpsSignalStrength,
            .gpsSignalActiveFlag = data.gpsSignalActiveFlag,
            .speedMetersPerSec = data.speedMetersPerSec,
            .locationSpeed = data.locationSpeed,
            .accelSpeed = data.accelSpeed,
            .cadenceStepsPerMin = static_cast<int>(data.cadenceStepsPerMin),
            .latitudeDegrees = place.latitudeDegrees,
            .longitudeDegrees = place.longitudeDegrees,
            .altitudeMeters = place.altitudeMeters,
            .headingDegrees = static_cast<double>(data.locationData.bearingDegrees),
            .horizontalAccuracyMeters = place.horizAccuracyMeters,
            .verticalAccuracyMeters = place.vertAccuracyMeters,
            .locationUpdateTimeUtcSec = data.locationData.baseTimeUtcSec,
            .cumulative = totals};
  }

  double timeUtcSec = 0;
  /// Of the current recording; only the monitor fills it in.
  RecordingState recordingState = RecordingState::Inactive;
  /// 0 without GPS, below 0.4 while acquiring, from there up to 1 while tracking.
  double gpsSignalStrength = 0;
  /// The fusion trusts GPS.
  bool gpsSignalActiveFlag = false;
  /// The fused speed, chosen from the next two. Anything below 0.44 m/s reads 0.
  double speedMetersPerSec = 0;
  double locationSpeed = 0;
  double accelSpeed = 0;
  /// Over the last 30 s of steps.
  int cadenceStepsPerMin = 0;

  /// The last filtered location. Its time is 0 when there has been none.
  double latitudeDegrees = 0;
  double longitudeDegrees = 0;
  double altitudeMeters = 0;
  double headingDegrees = 0;
  double horizontalAccuracyMeters = 0;
  double verticalAccuracyMeters = 0;
  double locationUpdateTimeUtcSec = 0;

  ActivitySummary cumulative;
};

}  // namespace velora::engine
