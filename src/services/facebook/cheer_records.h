#pragma once

#include "model/records/workout.h"

namespace velora::facebook {

/// The identity of a comment or a like. A like has none of its own, and counts once for each person and run.
QString remoteIdOfCheer(const platform::Value& item, const model::Workout& run);
/// In any run, or in none any more.
bool cheerExistsWithRemoteId(const QString& remoteId, model::CheerSource source);

/// Stores those of a reply's comments or likes that are new, and answers them. The caller adds them to the run.
model::Refs<model::SocialCheer> newSetFromFacebookJsonArray(const platform::Array& items, const model::Workout& run);

/// What a list shows under the sender's name.
QString sourceSpecificText(const model::SocialCheer& cheer);

}  // namespace velora::facebook
