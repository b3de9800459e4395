/*
 * Speaks encouragement near a milestone and, where a boost song is at hand, offers it for a few
 * seconds. `prompt` reads the settings and the music manager afresh at each call, lets
 * `oneMoreSongToken` choose the words, and makes the offer before the words are spoken. A timer, a
 * tap or the controller's destruction ends the popup, all through `dismissPopup`.
 */
#include "screens/run/one_more_song_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/run/state/run_notifications.h"
#include "screens/run/state/run_session.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

using platform::localized;
namespace theme = ui::theme;

constexpr double kOfferSec = 10;
// Along the top, where it hides neither the figures nor the way to pause.
constexpr QRectF kPopupFrame{0, 2, 308, 56};

QString plainToken(Milestone milestone) {
  switch (milestone) {
    case Milestone::TimeRecord:
      return u"getting_close_time_record"_s;
    case Milestone::DistanceRecord:
      return u"getting_close_distance_record"_s;
    case Milestone::Goal:
      break;
  }
  return u"almost_at_goal"_s;
}

}  // namespace

// Without music, only the goal may bring up the boost song, and only with praises off. So with
// both off and a song at hand, the goal gives "almost_at_goal_boostsong" and a record gives
// nothing; with praises on instead, the goal gives plain "almost_at_goal".
QString oneMoreSongToken(Milestone milestone, const OneMoreSongChoices& choices) {
  const bool mayMentionSong = choices.musicOn || (milestone == Milestone::Goal && !choices.praisesOn);
  if (choices.hasBoostSong && mayMentionSong) {
    return plainToken(milestone) + u"_boostsong"_s;
  }
  return choices.praisesOn ? plainToken(milestone) : QString();
}

void OneMoreSongController::prompt(Milestone milestone, ui::View& host) {
  const OneMoreSongChoices choices{.praisesOn = model::praisesFeedbackAudioOn(),
                                   .musicOn = session_.musicManager().musicEnabled(),
                                   .hasBoostSong = session_.musicManager().hasBoostsong()};
  const QString token = oneMoreSongToken(milestone, choices);
  if (token.isEmpty()) {
    return;
  }
  if (session_.inBackground()) {
    scheduleBoostSongNotification();
  } else if (choices.musicOn && choices.hasBoostSong) {
    showPopup(host);
  }
  session_.voiceOverManager().speakString(token);
}

void OneMoreSongController::showPopup(ui::View& host) {
  // Centred across the host: a width of 320 shifts the frame by (320 - 308) / 2 = 6, and its top
  // stays at 2.
  const QRectF frame = kPopupFrame.translated((host.width() - kPopupFrame.width()) / 2, 0);
  auto* songButton = host.add<ui::Button>(frame, QString(), ui::ButtonStyle::Primary, [this] { pressedSongButton(); });
  songButton->setObjectName(u"songButton"_s);
  songButton->setAccessibleName(localized(u"Run for One More"_s));
  songButton->add<ui::ImageView>({16, 12, 32, 32}, ui::Image::named(u"run_boostsong"_s).tinted(theme::kText));
  auto* topLabel = songButton->add<ui::Label>({60, 6, 236, 26}, localized(u"Run for One More"_s),
                                              theme::boldFont(theme::kTitleFontSize));
  topLabel->setObjectName(u"topLabel"_s);
  topLabel->setShrinksToFit(theme::kCaptionFontSize);
  songButton->add<ui::Label>({60, 30, 236, 20}, localized(u"Tap for one more"_s), theme::font(theme::kDetailFontSize))
      ->setObjectName(u"bottomLabel"_s);
  popup_ = songButton;
  removal_.startOnce(kOfferSec, [this] { dismissPopup(); });
}

void OneMoreSongController::dismissPopup() {
  // The pointer is emptied first, so a later call, such as the timer's after a tap, finds nothing
  // to discard. It also reads as null if the host was destroyed along with its popup.
  if (ui::View* popup = std::exchange(popup_, nullptr)) {
    popup->discard();
  }
}

void OneMoreSongController::pressedSongButton() {
  session_.musicManager().beginBoostsong();
  dismissPopup();
  analytics::trackPageName(u"in_run>one_more_song>yes"_s);
}

}  // namespace velora::screens
