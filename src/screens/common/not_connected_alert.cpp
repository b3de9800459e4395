/*
 * Words two alerts about a missing connection and passes them to `ui::showAlert`; the upload alert
 * first asks the synchronizer whether there is a service at all.
 */
#include "screens/common/not_connected_alert.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/sync/run_synchronizer.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {

using platform::localized;

void showNotConnectedAlert() {
  ui::showAlert({localized(u"Not Connected"_s),
                 localized(u"You must be connected to the Internet to complete your last request."_s),
                 localized(u"OK"_s)});
}

void showOfflineUploadAlert() {
  // Coming online would not help a run that has no service to go to.
  if (sync::RunSynchronizer::hasNoService()) {
    ui::showAlert({{}, platform::unsetServiceAdvice(), localized(u"OK"_s)});
    // Leaving here keeps the advice and the connection error apart: one call shows just one of
    // them.
    return;
  }
  ui::showAlert({localized(u"Error"_s),
                 localized(u"You are currently not connected to the internet. Please check your connection settings "
                           "and try again."_s),
                 localized(u"OK"_s)});
}

}  // namespace velora::screens
