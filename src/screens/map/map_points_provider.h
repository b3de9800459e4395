#pragma once

#include <span>

#include <QString>

#include "engine/hub/activity_snapshot.h"
#include "screens/map/gpx_point.h"

namespace velora::engine {
class ActivityRecording;
class ActivityRecordingDisplayContext;
}  // namespace velora::engine

namespace velora::platform {
class Value;
}

namespace velora::screens {

/// Makes the route points that the maps of a finished run draw.
class MapPointsProvider {
public:
  MapPointsProvider() = delete;

  /// In as much detail as one screen shows, however long the run. Empty for a recording without a track.
  static RoutePoints pointsFromRecording(engine::ActivityRecording& recording);
  /// Changes the context's viewport. With the run's snapshots as `progress`, the distances are the run's own.
  static RoutePoints pointsFromDisplayContext(engine::ActivityRecordingDisplayContext& context,
                                              std::span<const engine::ActivitySnapshot> progress = {});

  /// From a run-detail file in the caches folder. Empty when it is missing or damaged, or the name leads elsewhere.
  static RoutePoints pointsFromFile(const QString& fileName);
  /// The same from the file's content. Waypoints that are no place on earth are left out.
  static RoutePoints pointsFromRunDetail(const platform::Value& detail);

  static bool pointsHavePaceInfo(const RoutePoints& points);
};

}  // namespace velora::screens
