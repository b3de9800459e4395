/*
 * Builds the local notifications of a run and hands them to the shared LocalNotifications, at once
 * through present or, for the prompt after a call, at a later time. The flags in the user info
 * travel with a notification and say what should follow from it, while the text and the sound are
 * what the runner notices.
 */
#include "screens/run/state/run_notifications.h"

#include "model/settings/settings.h"
#include "platform/device/local_notifications.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

using platform::Dictionary;
using platform::localized;
using platform::LocalNotification;

constexpr double kAfterCallDelaySec = 1.5;

// A token of "pausing_workout" gives pausing_workout_male.caf for the male voice; any other voice
// type takes the female file.
QString promptFile(const QString& token) {
  const bool isMale = model::currentVoiceType() == model::VLGender::Male;
  return platform::resourcePath(u"%1_%2.caf"_s.arg(token, isMale ? u"male"_s : u"female"_s));
}

void present(LocalNotification notification) {
  platform::LocalNotifications::shared().presentNow(std::move(notification));
}

// For notifications about a paused run: the flag asks for it to be resumed.
void presentPaused(const QString& body, const QString& soundFile) {
  present({.alertBody = body,
           .alertAction = localized(u"Resume"_s),
           .soundFile = soundFile,
           .userInfo = Dictionary{{model::kShouldAutoResume, true}}});
}

}  // namespace

// The flag is false because the run is not paused when this is sent, so there is nothing to
// resume.
void scheduleWeakGPSNotification() {
  present({.alertBody = localized(u"Weak GPS signal! Bring the app to the foreground for better run data."_s),
           .alertAction = localized(u"Reopen"_s),
           .playsDefaultSound = true,
           .userInfo = Dictionary{{model::kShouldAutoResume, false}}});
}

// The spoken prompt is asked for when the application is being terminated, and left out when the
// lock or the background pauses the run.
void schedulePausedReopenNotification(bool withVoiceover) {
  presentPaused(localized(u"Your run is paused. Open the app to resume."_s),
                withVoiceover ? promptFile(u"pausing_workout"_s) : QString());
}

void schedulePausedForegroundNotification() {
  presentPaused(localized(u"Your run is paused. Bring the app to the foreground to resume."_s), {});
}

void scheduleBoostSongNotification() {
  present({.alertBody = localized(u"You are almost at your goal! Go for a BoostSong and beat it!"_s),
           .alertAction = localized(u"Play"_s),
           .userInfo = Dictionary{{kBoostSongKey, true}}});
}

void scheduleIncomingPhoneCallNotification() {
  present({.soundFile = promptFile(u"pausing_workout"_s)});
}

void scheduleEndPhoneCallNotification() {
  present({.soundFile = promptFile(u"resuming_workout"_s)});
}

// Unlike scheduleEndPhoneCallNotification, it also carries kCallEndedKey, and it is due 1.5 s from
// the moment of the call to this function.
void scheduleNotificationWithDelay() {
  platform::LocalNotifications::shared().schedule(
      {.soundFile = promptFile(u"resuming_workout"_s), .userInfo = Dictionary{{kCallEndedKey, true}}},
      platform::Date::now() + kAfterCallDelaySec);
}

}  // namespace velora::screens
