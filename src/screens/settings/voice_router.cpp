/*
 * Carries out the voice code's requests for user interface: a download screen, a yes-or-no
 * question and page tracking.
 */
#include "screens/settings/voice_router.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/settings/language_download_view_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/window.h"

namespace velora::screens {

using platform::localized;

// Without a window or a root screen nothing is shown and no download starts, even if startsAtOnce
// is set. Otherwise the screen is presented first, and the download begins on that same screen.
void VoiceRouter::presentLanguageDownload(const QString& fileName, bool startsAtOnce) {
  const ui::Window* window = ui::Window::current();
  if (!window || !window->rootScreen()) {
    return;
  }
  const auto screen = std::make_shared<LanguageDownloadViewController>(fileName);
  window->rootScreen()->present(screen);
  if (startsAtOnce) {
    screen->download();
  }
}

void VoiceRouter::askToUpdateLanguagePack(std::function<void(bool accepted)> onAnswer) {
  const ui::Alert alert{.title = localized(u"Language Pack Out of Date"_s),
                        .message = localized(u"Language pack out of date, download?"_s),
                        .otherTitles = {localized(u"Yes"_s), localized(u"Not Now"_s)},
                        .escapeButton = 1};
  // Yes stands first in otherTitles, so index 0 answers true; Not Now, at index 1, answers false.
  ui::showAlert(alert, lifetime_, [onAnswer = std::move(onAnswer)](int buttonIndex) { onAnswer(buttonIndex == 0); });
}

void VoiceRouter::trackPageName(const QString& name) {
  analytics::trackPageName(name);
}

}  // namespace velora::screens
