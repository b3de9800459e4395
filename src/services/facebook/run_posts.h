#pragma once

#include "model/records/workout.h"
#include "services/facebook/facebook_friend.h"
#include "services/facebook/facebook_request_handle.h"

namespace velora::facebook {

// Both posts store their id as the run's `facebookEndOfRunID` before the caller's own callbacks run.

/// Posts a finished run to the runner's feed.
RequestHandle postMessage(const std::optional<QString>& message, const model::Ref<model::Workout>& run,
                          bool shareMap = false);
/// Publishes it as an open-graph action.
RequestHandle postActionForWorkout(const model::Ref<model::Workout>& run,
                                   const std::vector<FacebookFriend>& friends = {});

/// Asks who is signed in, and stores the id.
void saveUserId();

}  // namespace velora::facebook
