/*
 * Finds the points of a run's route in the recording on this device or in a downloaded file in the
 * caches folder, and fetches that file when neither exists. The pending request doubles as the
 * download state.
 */
#include "screens/history/summary/run_route.h"

#include <QFileInfo>

#include "model/records/workout.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "screens/map/map_points_provider.h"
#include "services/sync/run_detail_request.h"
#include "services/sync/session.h"

namespace velora::screens {

using sync::APIRunDetailRequest;

RunRoute::RunRoute(std::shared_ptr<model::Workout> workout) : workout_(std::move(workout)) {}

RunRoute::~RunRoute() = default;

bool RunRoute::isRecordedHere() const {
  return workout_->recording() != nullptr;
}

bool RunRoute::isAtHand() const {
  const QString name = APIRunDetailRequest::fileNameForWorkout(*workout_);
  // A recording settles the matter without a look at the disk. Otherwise the run needs a file
  // name, and that file must exist.
  return isRecordedHere() || (!name.isEmpty() && QFileInfo::exists(platform::Folders::shared().caches(name)));
}

std::optional<RoutePoints> RunRoute::points() const {
  // The recording wins even if a downloaded file exists as well.
  if (const auto recording = workout_->recording()) {
    return MapPointsProvider::pointsFromRecording(*recording);
  }
  if (isAtHand()) {
    return MapPointsProvider::pointsFromFile(APIRunDetailRequest::fileNameForWorkout(*workout_));
  }
  return std::nullopt;
}

void RunRoute::downloadIfNeeded(std::function<void()> didEnd) {
  const bool serviceHasRun = workout_->serviceID > model::Workout::kNotUploaded;
  if (isDownloading() || isAtHand() || !serviceHasRun || !sync::VLSession::session().loggedIn()) {
    return;
  }
  const auto finish = [this, didEnd = std::move(didEnd)] {
    detailRequest_.reset();
    didEnd();
  };
  // Held in the member before it starts, so `isDownloading()` is true from here on and a second
  // call returns early. Both callbacks are in place before `start()`.
  detailRequest_ = std::make_unique<APIRunDetailRequest>(*workout_);
  detailRequest_->runDetailRequestDidComplete = finish;
  detailRequest_->didFailWithError = [finish](const account::ServiceError&) {
    platform::logWarning(u"Error downloading Run"_s);
    finish();
  };
  detailRequest_->start();
}

}  // namespace velora::screens
