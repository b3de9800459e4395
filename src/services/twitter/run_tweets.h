#pragma once

#include "model/records/workout.h"
#include "services/twitter/twitter_wrapper.h"

namespace velora::twitter {

/// Connects first if need be. When that fails the action is dropped, unless the device's own accounts are in use: they
/// deal with a missing account themselves.
void checkAuthorizationAndDo(std::function<void()> action);

/// Both store the tweet's id in the run before they call `done`. After a failed sign-in `done` is never called.
void postWorkout(const model::Ref<model::Workout>& run, PostCallback done);
void displayPostForWorkout(const model::Ref<model::Workout>& run, PostCallback done);

/// With the pace and a link to the route as the settings say. It is not cut to a tweet's length.
QString twitterPostForWorkout(const model::Workout& run);

}  // namespace velora::twitter
