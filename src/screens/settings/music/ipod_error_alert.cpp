/*
 * Shows a one-button alert whose message is a localized format with `action` put in at `%@`, so
 * callers pass a phrase that is already localized.
 */
#include "screens/settings/music/ipod_error_alert.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {

using platform::localized;

void showIPodErrorAlert(const QString& action) {
  const QString format = localized(
      u"There was an error with the iPod while %@. Please power off and then restart the device to reset the iPod."_s);
  ui::showAlert({localized(u"iPod Error"_s), platform::stringWithFormat(format, action), localized(u"OK"_s)});
}

}  // namespace velora::screens
