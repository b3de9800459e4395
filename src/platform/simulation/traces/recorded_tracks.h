#pragma once

#include <vector>

#include "platform/simulation/traces/tracks.h"

namespace velora::platform {

class RecordedPositions : public PositionTrack {
public:
  /// In order of time.
  explicit RecordedPositions(std::vector<PositionFix> fixes) : fixes_(std::move(fixes)) {}

  std::optional<PositionFix> fixAfter(double sec) const override;

private:
  std::vector<PositionFix> fixes_;
};

/// Interpolates, so that a trace can be read at any rate, like the sensor that it stands for.
class RecordedMotion : public MotionTrack {
public:
  /// In order of time.
  explicit RecordedMotion(std::vector<AccelerationSample> samples) : samples_(std::move(samples)) {}

  std::optional<AccelerationSample> sampleAt(double sec) const override;

private:
  std::vector<AccelerationSample> samples_;
};

}  // namespace velora::platform
