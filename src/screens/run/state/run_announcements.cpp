/*
 * Turns a run's progress, its pauses and its end into short texts, with distances in the current
 * units.
 */
#include "screens/run/state/run_announcements.h"

#include <cmath>

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/calculations.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {

using platform::localized;

std::optional<QString> milestoneAnnouncement(double lastMeters, const engine::ActivitySummary& summary) {
  // Rounded down after the conversion, so that a boundary is a whole unit of the current setting.
  // Going from 2.9 to 3.1 gives 3, going from 3.1 to 3.9 gives nothing, and a jump from 1.9 to 4.2
  // tells of 4 alone.
  const double whole = std::floor(model::distanceInCurrentUnits(summary.distanceMeters));
  if (whole < 1 || whole <= std::floor(model::distanceInCurrentUnits(lastMeters))) {
    return std::nullopt;
  }
  return u"%1 %2, %3"_s.arg(static_cast<int>(whole))
      .arg(model::currentDistanceUnitsAbbreviation(), model::stringWithTime(summary.durationSec));
}

QString runningAnnouncement(bool running) {
  return localized(running ? u"Running"_s : u"Paused"_s);
}

QString endAnnouncement(const engine::ActivitySummary& summary) {
  return platform::stringWithFormat(
      localized(u"Run ended: %@ %@ in %@"_s), model::distanceStringInCurrentUnits(summary.distanceMeters),
      model::currentDistanceUnitsAbbreviation(), model::stringWithTime(summary.durationSec));
}

}  // namespace velora::screens
