/*
 * Tests for a game service before a request is made; with one set it returns false and leaves the
 * screen untouched.
 */
#include "screens/tag/no_service_alert.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/tag/game_service.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {

bool sayIfNoGameService() {
  if (!tag::hasNoService()) {
    return false;
  }
  ui::showAlert({{}, platform::unsetServiceAdvice(), platform::localized(u"OK"_s)});
  return true;
}

}  // namespace velora::screens
