/*
 * Fetches the details of one run by its service id and saves the raw bytes of the reply in the
 * caches folder, under a name fixed when the request is made. A reply ends in one of the two
 * callbacks.
 */
#include "services/sync/run_detail_request.h"

#include "model/records/workout.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::sync {

APIRunDetailRequest::APIRunDetailRequest(const model::Workout& workout)
    : APIRequest(Access::Session, u"/v1.0/me/running/run?id=%1"_s.arg(workout.serviceID())),
      fileName_(fileNameForWorkout(workout)) {}

QString APIRunDetailRequest::fileNameForWorkout(const model::Workout& workout) {
  // From the number, never from `recordingID`: that is text, and could lead out of the folder.
  return workout.serviceID > 0 ? u"workoutDetails-%1.json"_s.arg(workout.serviceID()) : QString();
}

void APIRunDetailRequest::didReceive(const platform::Value& reply) {
  // Tested before writing, so that a reply without a waypoint array does not replace a file saved
  // earlier. A run with no service id has an empty file name and fails here too.
  if (fileName_.isEmpty() || !reply[u"geo"_s][u"waypoints"_s].isArray()) {
    didFail(account::ServiceError::unreadable());
  } else if (platform::writeFileAtomically(platform::Folders::shared().caches(fileName_),
                                           httpRequest().responseData())) {
    tell(runDetailRequestDidComplete);
  } else {
    didFail(account::ServiceError::cannotWrite(platform::Folders::shared().caches(fileName_)));
  }
}

}  // namespace velora::sync
