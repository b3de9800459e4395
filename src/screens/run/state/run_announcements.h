#pragma once

#include <optional>

#include <QString>

#include "engine/hub/activity_snapshot.h"

namespace velora::screens {

/// What a screen reader says as the run passes a whole kilometre, or a whole mile in those units: how far, and the
/// time. None when the run has passed no whole one since `lastMeters`.
std::optional<QString> milestoneAnnouncement(double lastMeters, const engine::ActivitySummary& summary);
/// The run has been paused, or goes on.
QString runningAnnouncement(bool running);
/// The run is over, and how far and how long it was.
QString endAnnouncement(const engine::ActivitySummary& summary);

}  // namespace velora::screens
