#pragma once

#include <QPointF>
#include <QStringView>

namespace velora::screens {

struct MarkerArt {
  QStringView imageName;
  /// From the image's centre to the spot in it that marks the place.
  QPointF centerOffset;
  /// What a screen reader calls it while it has no title; a distance marker is named by its number instead.
  QStringView spokenName;
};

inline constexpr MarkerArt kStartMarkerArt{u"map_start_marker", {-2, -3}, u"Start"};
inline constexpr MarkerArt kEndMarkerArt{u"map_end_marker", {-11, 7}, u"Finish"};
inline constexpr MarkerArt kPositionMarkerArt{u"map_position_marker", {0, 0}, u"Your position"};
inline constexpr MarkerArt kDistanceMarkerArt{u"map_distance_marker", {0.5, 7.5}};

}  // namespace velora::screens
