#pragma once

#include <cstdint>

namespace velora::engine {

/// A fix as the location service reports it. Negative accuracies, speeds and courses mean "unknown".
struct LocationRaw {
  double utcSec = 0;
  double latitudeDegrees = 0;
  double longitudeDegrees = 0;
  double altitudeMeters = 0;
  double horizAccuracyMeters = -1;
  double vertAccuracyMeters = -1;
  double speed = 0;   ///< Meters per second.
  double course = 0;  ///< Degrees clockwise from north.

  bool operator==(const LocationRaw&) const = default;
};

/// What a track point stands for. The values are stored in recordings.
enum class LocationType : std::uint8_t {
  Moving = 0,
  Anchor = 1,      ///< The first point after a start, a resume or a change of speed that the steps showed.
  Stationary = 2,  ///< The user stopped, or the signal was lost or timed out.
};

struct GeoLocation {
  LocationType type = LocationType::Moving;
  double longitudeDegrees = 0;
  double latitudeDegrees = 0;
  double altitudeMeters = 0;
  double horizAccuracyMeters = 0;
  double vertAccuracyMeters = 0;

  bool operator==(const GeoLocation&) const = default;
};

/// The bits of `LocationData::statusFlags`. They are stored in recordings.
struct LocationStatus {
  static constexpr std::uint32_t kIdle = 1U << 0;
  static constexpr std::uint32_t kAcquiring = 1U << 1;
  static constexpr std::uint32_t kActive = 1U << 2;
  static constexpr std::uint32_t kNoSignal = 1U << 3;
  /// The position does not come from GPS, or the signal quality is below 2.
  static constexpr std::uint32_t kWeakSignal = 1U << 4;
  static constexpr int kSignalQualityShift = 5;
  static constexpr std::uint32_t kSignalQualityMask = 0x3U << kSignalQualityShift;
  static constexpr std::uint32_t kNoisySpeed = 1U << 7;
  /// The point marks a place where the user stood.
  static constexpr std::uint32_t kHighResolution = 1U << 8;
  static constexpr int kUserModeShift = 10;
  static constexpr std::uint32_t kUserModeMask = 0x1FU << kUserModeShift;
  /// Drawn in the route's second style.
  static constexpr std::uint32_t kAlternateStyle = 1U << 16;
  /// Set by a recording on every point that it stores.
  static constexpr std::uint32_t kRecorded = 1U << 17;
  /// Set by a recording on the first point after a resume.
  static constexpr std::uint32_t kFirstAfterResume = 1U << 18;
  static constexpr int kPositioningModeShift = 24;
  /// Both bits are set for GPS.
  static constexpr std::uint32_t kPositioningModeMask = 0x3U << kPositioningModeShift;
  /// Only on the stationary point that ends a stretch because the signal went.
  static constexpr std::uint32_t kSignalLost = 1U << 26;
};

/// One point of the filtered track. Time, distance and calories are counted from the point before it.
struct LocationData {
  double baseTimeUtcSec = 0;
  GeoLocation location;
  std::uint32_t activeTimeMs = 0;
  std::uint32_t distanceCm = 0;
  std::uint32_t calories = 0;  ///< Thousandths of a kilocalorie.
  std::uint32_t speedCMSec = 0;
  std::int16_t bearingDegrees = 0;  ///< 0 when unknown.
  std::int16_t inclinationDegrees = 0;
  double signalLevel = 0;           ///< From 0 to 1.
  std::uint32_t statusFlags = 0;    ///< See `LocationStatus`.
  std::uint32_t speedGPSCMSec = 0;  ///< The last minute's speed over ground, seeded by the step speed.
  bool isInStickyZone = false;
  bool isOnCurve = false;
  bool isInBadAccuracyZone = false;
  bool isTimeoutPoint = false;

  bool operator==(const LocationData&) const = default;
};

/// The point's time, place and accuracies as a fix. Speed and course are not carried over.
constexpr LocationRaw toLocationRaw(const LocationData& point) {
  return {.utcSec = point.baseTimeUtcSec,
          .latitudeDegrees = point.location.latitudeDegrees,
          .longitudeDegrees = point.location.longitudeDegrees,
          .altitudeMeters = point.location.altitudeMeters,
          .horizAccuracyMeters = point.location.horizAccuracyMeters,
          .vertAccuracyMeters = point.location.vertAccuracyMeters};
}

}  // namespace velora::engine
