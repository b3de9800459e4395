#pragma once

#include <cstdint>

#include "engine/location/location_parameters.h"
#include "engine/location/location_signal.h"

namespace velora::engine {

enum class LocationState { Idle = 0, NoSignal = 1, Acquiring = 2, Active = 3 };

/// Where the fixes come from. Every mode but `Gps` stands for coarse positions, such as those of wireless networks.
enum class LocationPositioningMode { None = 0, Coarse = 1, Wireless = 2, Gps = 3 };

/// The state of reception, and the signal level and status flags that follow from it.
class ReceiverStatus {
public:
  explicit ReceiverStatus(LocationPositioningMode mode) : positioningMode_(mode) { setState(LocationState::Idle); }

  LocationSignal& signal() { return signal_; }
  const LocationSignal& signal() const { return signal_; }

  LocationState state() const { return state_; }
  /// Also clears the mark of a lost signal.
  void setState(LocationState state);
  void markSignalLost() { flags_ |= LocationStatus::kSignalLost; }
  void setNoisySpeed(bool isNoisy);

  LocationPositioningMode positioningMode() const { return positioningMode_; }
  void setPositioningMode(LocationPositioningMode mode) { positioningMode_ = mode; }
  bool isGps() const { return positioningMode_ == LocationPositioningMode::Gps; }

  /// The signal's level, kept within the band that belongs to the state.
  double getSignalLevel() const;
  /// From 0 to 3.
  int getSignalQuality() const;
  /// Brings the flags up to date with the signal quality.
  void updateSignalStatus();

  std::uint32_t flags() const { return flags_; }
  /// Completes the flags for a new track point and answers them.
  std::uint32_t stampPoint(bool isHighResolution, LocationUserMode userMode);

private:
  void setField(std::uint32_t mask, std::uint32_t bits) { flags_ = (flags_ & ~mask) | (bits & mask); }
  void setFlag(std::uint32_t flag, bool isSet) { setField(flag, isSet ? flag : 0); }

  LocationSignal signal_;
  LocationPositioningMode positioningMode_;
  LocationState state_ = LocationState::Idle;
  std::uint32_t flags_ = 0;
};

}  // namespace velora::engine
