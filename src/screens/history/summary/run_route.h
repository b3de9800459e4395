#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "screens/map/gpx_point.h"

namespace velora::model {
class Workout;
}
namespace velora::sync {
class APIRunDetailRequest;
}

namespace velora::screens {

/// Where a run's route comes from: its recording or, without one, a download. Destroying it ends the download.
class RunRoute {
public:
  explicit RunRoute(std::shared_ptr<model::Workout> workout);
  ~RunRoute();

  bool isRecordedHere() const;
  bool isAtHand() const;
  /// None until the route is at hand; empty for a run on which no position was found.
  std::optional<RoutePoints> points() const;

  /// Does nothing while signed out, with the route at hand, or during a download. `didEnd` follows a failure too.
  void downloadIfNeeded(std::function<void()> didEnd);
  bool isDownloading() const { return detailRequest_ != nullptr; }

private:
  std::shared_ptr<model::Workout> workout_;
  std::unique_ptr<sync::APIRunDetailRequest> detailRequest_;
};

}  // namespace velora::screens
