#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/motion/band_pass_filter.h"
#include "engine/motion/integer_math.h"
#include "engine/motion/motion_context.h"
#include "engine/motion/sample_ring.h"

namespace velora::engine {

inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
inline constexpr int kAxisZ = 2;
inline constexpr int kAxisCount = 3;
using AxisCounts = std::array<int, kAxisCount>;

/// Derives from the 40 Hz samples the signals that the step detectors look at, all in counts, and sends an event when
/// the intensity of the motion or the direction of gravity changes.
class SensorEngine {
public:
  explicit SensorEngine(MotionContext& context);

  void init();
  void process(const AxisCounts& sample);

  /// `age` counts back from the newest sample, up to 39.
  int getSample(int axis, int age) const { return axes_[axis].samples.recent(age); }
  /// The length of the band-passed vector.
  int getMagnitude(int age) const { return magnitudes_.recent(age); }
  /// The intensity of the motion: about 115 at rest, and beyond 450 in a hard run.
  int getFilteredMagnitude() const { return filteredMagnitude_; }
  /// Over half a second.
  int getAvg(int axis) const { return axes_[axis].avgSum / kAvgLength; }
  /// Over a second, which leaves gravity.
  int getLongAvg(int axis) const { return axes_[axis].longAvgSum / kLongAvgLength; }
  /// The axis that carries most of gravity.
  int getDominantAxis() const { return dominantAxis_; }

  /// Excursions are the range of a second of samples, and are refreshed about once a second.
  int getMagnitudeExcursion() const { return magnitudeExcursion_; }
  int getMaxExcursion(int axis) const { return axes_[axis].excursion; }
  /// The largest of any axis.
  int getMaxExcursion() const;

private:
  static constexpr int kAvgLength = 20;
  static constexpr int kLongAvgLength = 40;
  static constexpr int kMagnitudeInputWeight = 57;
  static constexpr int kTrendLength = 4;

  struct AxisData {
    SampleRing<kLongAvgLength> samples;
    int avgSum = 0;
    int longAvgSum = 0;
    BandPassFilter filter;
    int excursion = 0;
  };

  void trackDominantAxis();
  void detectMagnitudeChange();
  std::optional<MotionEvent> magnitudeChange() const;
  void refreshExcursions();

  MotionContext& context_;
  std::array<AxisData, kAxisCount> axes_;

  SampleRing<kLongAvgLength> magnitudes_;
  LowPass<kMagnitudeInputWeight> magnitudeLowPass_;
  int filteredMagnitude_ = 0;
  int magnitudeExcursion_ = 0;
  std::uint16_t excursionTick_ = 0;

  /// The filtered magnitude, low-passed once more.
  LowPass<kMagnitudeInputWeight> trendLowPass_;
  SampleRing<kTrendLength> trend_;
  std::uint16_t trendTick_ = 0;
  int changeHoldOff_ = 0;

  int dominantAxis_ = kAxisX;
  std::optional<int> pendingAxis_;
  std::uint16_t pendingAxisTick_ = 0;
};

}  // namespace velora::engine
