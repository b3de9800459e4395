#pragma once

#include <QString>

#include "model/settings/setting_types.h"

namespace velora::model {

/// The preset's name; for `Custom`, the stored goal, such as "1 hr 30 min" or "3.11 mi".
QString stringForVLDuration(VLDuration duration);
QString stringForVLDistance(VLDistance distance);

/// What a post says of the goal. `format` takes the name of a preset up to the 10K; the others speak for themselves.
QString facebookStringForVLDistance(const QString& format, VLDistance distance);

/// The stored Challenge Me goal: a distance, a pace, a duration or the run to beat.
QString stringForCurrentDoMoreGoal();

/// The goal that the stored Challenge Me reminder is about.
QString reminderAlertMessage();

}  // namespace velora::model
