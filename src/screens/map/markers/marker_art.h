#pragma once

#include <QPointF>
#include <QStringView>

namespace velora::screens {

struct MarkerArt {
  QStringView imageName;
  /// From the image's centre to the spot in it that marks the place.
  QPointF centerOffset;
};

inline constexpr MarkerArt kStartMarkerArt{u"map_start_marker", {-2, -3}};
inline constexpr MarkerArt kEndMarkerArt{u"map_end_marker", {-11, 7}};
inline constexpr MarkerArt kPositionMarkerArt{u"map_position_marker", {0, 0}};
inline constexpr MarkerArt kDistanceMarkerArt{u"map_distance_marker", {0.5, 7.5}};

}  // namespace velora::screens
