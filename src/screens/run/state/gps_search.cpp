/*
 * Watches the session's latest GPS signal on a repeating timer that starts with the object, and
 * turns the icon's spinner meanwhile. The search ends through `stop`, either at a usable signal,
 * when patience runs out, or when its owner calls it.
 */
#include "screens/run/state/gps_search.h"

#include "platform/device/device.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/run/state/run_session.h"
#include "screens/run/views/gps_icon_view.h"
#include "services/remote/device_abilities.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

using platform::localized;

// Often enough for the spinner to turn smoothly.
constexpr double kCheckIntervalSec = 0.0625;
// A receiver with a view of the sky has found its satellites by then.
constexpr double kPatienceSec = 15;

}  // namespace

GpsSearch::GpsSearch(const RunSession& session, GPSIconView& icon) : session_(session), icon_(icon) {
  timer_.start(kCheckIntervalSec, [this] { gpsTimerFired(); });
}

bool GpsSearch::isWanted(const RunSession& session) {
  return session.goal().runMode == model::VLRunMode::Outdoors && remote::hasGPS() && remote::locationEnabled();
}

// Does no harm when the search is over already, so the owner may call it at any time.
void GpsSearch::stop() {
  timer_.stop();
  icon_.setSpinning(false);
}

void GpsSearch::gpsTimerFired() {
  const double elapsedSec = platform::Date::now() - began_;
  // The signal is tested before the time, so one that becomes usable just as the 15 seconds are up
  // ends the search without a warning.
  if (session_.lastSnapshot().gpsSignalStrength >= kUsableGpsSignal) {
    stop();
  } else if (elapsedSec >= kPatienceSec) {
    stop();
    ui::showAlert(
        {localized(u"Weak GPS Signal"_s),
         localized(u"Your run route may be spotty but we can still track the time and distance of your run"_s),
         localized(u"OK"_s)});
    platform::Device::current().vibrate();
  } else {
    if (!icon_.spinning()) {
      icon_.setSpinning(true);
    }
    icon_.setSpinnerTime(elapsedSec);
  }
}

}  // namespace velora::screens
