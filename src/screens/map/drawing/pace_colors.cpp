/*
 * Turns a pace ratio into a colour, with one function for each kind of map. Two of them mix pure
 * red and green and clamp the channels, and the third blends between three fixed colours.
 */
#include "screens/map/drawing/pace_colors.h"

namespace velora::screens {
namespace {

constexpr float kRouteMapYellowRatio = 0.65F;

constexpr QColor kHeatSlowest{232, 29, 37};
constexpr QColor kHeatMiddle{248, 168, 0};
constexpr QColor kHeatFastest{112, 227, 14};

QColor redAndGreen(float red, float green) {
  return QColor::fromRgbF(std::clamp(red, 0.0F, 1.0F), std::clamp(green, 0.0F, 1.0F), 0);
}

/// From one channel level to another in whole steps, rounding toward the smaller.
int getPercentile(int from, int to, float percentile) {
  // A falling channel is measured from its lower end, so the floor rounds down both ways: 37 to 0
  // at 0.5 gives 18.
  const float fraction = from <= to ? percentile : 1 - percentile;
  const float level = std::min(from, to) + std::floor(std::abs(to - from) * fraction);
  return level > 0 ? static_cast<int>(std::min(level, 255.0F)) : 0;
}

QColor blend(const QColor& from, const QColor& to, float percentile) {
  return {getPercentile(from.red(), to.red(), percentile), getPercentile(from.green(), to.green(), percentile),
          getPercentile(from.blue(), to.blue(), percentile)};
}

}  // namespace

QColor routeMapColorForRatio(float ratio) {
  if (ratio > kRouteMapYellowRatio) {
    // Red fades while green stays full: at 0.825 it is down to half.
    return redAndGreen(1 - (ratio - kRouteMapYellowRatio) / (1 - kRouteMapYellowRatio), 1);
  }
  return redAndGreen(1, ratio / kRouteMapYellowRatio);
}

QColor overlayColorForRatio(float ratio) {
  // The larger channel exceeds 1 and is clamped: 0.25 gives full red with half green.
  return ratio < 0 ? redAndGreen(0.5F, 0) : redAndGreen(2 - 2 * ratio, 2 * ratio);
}

QColor heatMapColorForRatio(float ratio) {
  return ratio > 0.5F ? blend(kHeatMiddle, kHeatFastest, 2 * ratio - 1) : blend(kHeatSlowest, kHeatMiddle, 2 * ratio);
}

}  // namespace velora::screens
