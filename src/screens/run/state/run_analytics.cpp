/*
 * Describes a run's settings as numbered texts for page tracking. `runSetupProperties` gathers
 * them, mostly from the stored defaults, and the helpers turn stored numbers into names by their
 * place in a list. Some numbers are present only when the setting they depend on is on.
 */
#include "screens/run/state/run_analytics.h"

#include "model/records/challenge.h"
#include "model/settings/settings.h"
#include "platform/device/device.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/remote/device_abilities.h"

// Reports are built on these texts, so their oddities stay.

namespace velora::screens {
namespace {

using namespace model;
using platform::UserDefaults;

/// The name at the value's place, or the empty text.
template <typename Enum>
QString nameOf(Enum value, const QStringList& names) {
  // `QStringList::value` gives an empty text for a place outside the list, negative ones included.
  // The order of the names must therefore follow the stored numbers: with two names, 0 and 1 are
  // named and 2 gives nothing.
  return names.value(static_cast<int>(value));
}

QString onOff(bool isOn) {
  return isOn ? u"on"_s : u"off"_s;
}

QString onOff(DefaultsKey key) {
  return onOff(UserDefaults::standard().boolean(key));
}

/// The stored number as it stands, not the choice that the screens fall back on: the reports have names of their own
/// for a value outside the known ones.
int stored(DefaultsKey key) {
  return UserDefaults::standard().integer(key);
}

QString genderName() {
  const int gender = stored(kUDGender);
  if (gender == static_cast<int>(VLGender::NotSet)) {
    return u"not_set"_s;
  }
  // Any stored value other than the two tested is reported as male.
  return gender == static_cast<int>(VLGender::Female) ? u"female"_s : u"male"_s;
}

QString challengeName() {
  if (stored(kUDDoMoreMode) != static_cast<int>(VLDoMoreMode::BeatRun)) {
    return nameOf(stored(kUDDoMoreMode), {u"challenge_farther"_s, u"challenge_faster"_s, u"challenge_longer"_s});
  }
  // Rows 0 and 3 add nothing, so they give plain "challenge_beat", while row 6 gives
  // "challenge_beat_5K". The empty entries must stay, or the later names would move to the wrong
  // rows.
  const QStringList records{{},        u"_farthest"_s,      u"_longest"_s, {}, u"_1K"_s, u"_1M"_s, u"_5K"_s,
                            u"_10K"_s, u"_half_marathon"_s, u"_marathon"_s};
  return u"challenge_beat"_s + nameOf(stored(kUDBeatRunRow), records);
}

QString runTypeName() {
  // The fourth place, number 3, is filled by the challenge's own name. It is worked out for every
  // type, but used for that one only.
  return nameOf(stored(kUDWorkoutMode), {u"basic"_s, u"distance"_s, u"time"_s, challengeName(), u"tag_distance"_s,
                                         u"tag_time,"_s, u"tag_last_to_run"_s});
}

QString musicName() {
  const QString playlist = UserDefaults::standard().boolean(kUDShufflePlaylist) ? u"playlist shuffle"_s : u"playlist"_s;
  return nameOf(stored(kUDMusicMode), {u"none"_s, playlist, u"shuffle"_s, u"now playing"_s});
}

QString orientationName(ui::Orientation orientation) {
  if (!ui::isLandscape(orientation)) {
    return u"portrait"_s;
  }
  return static_cast<ScreenOrientation>(orientation) == ScreenOrientation::LandscapeRight ? u"right"_s : u"left"_s;
}

QString feedbackIntervalName() {
  const QString choice = UserDefaults::standard().text(kUDFeedbackInterval);
  if (choice == QString(kUDFeedbackIntervalForDistance)) {
    return u"set_distance"_s;
  }
  return choice == QString(kUDFeedbackIntervalForTime) ? u"set_time"_s : u"end_of_run"_s;
}

std::map<int, QString> feedbackProperties() {
  return {
      {30, stored(kUDVoiceType) == static_cast<int>(VLGender::Female) ? u"female"_s : u"male"_s},
      {31, onOff(kUDTimeFeedbackAudioOn)},
      {32, onOff(kUDDistanceFeedbackAudioOn)},
      {33, onOff(kUDPaceFeedbackAudioOn)},
      {34, onOff(kUDPraisesFeedbackAudioOn)},
      {35, feedbackIntervalName()},
  };
}

}  // namespace

std::map<int, QString> runSetupProperties(ui::Orientation orientation, const Challenge* game) {
  const platform::Localization& localization = platform::Localization::shared();
  // Number 14 is the region: the first `section` drops the language and the second keeps the last
  // part. So "en_US" gives "US", "zh_Hans_CN" gives "CN", and a bare "en" gives an empty text.
  std::map<int, QString> properties{
      {4, runTypeName()},
      {5, musicName()},
      {6, nameOf(stored(kUDRunMode), {u"indoors"_s, u"outdoors"_s})},
      {7, onOff(kUDFacebookCheer)},
      {14, localization.localeIdentifier().section(u'_', 1).section(u'_', -1)},
      {15, localization.preferredLanguage()},
      {16, remote::devicePlatform()},
      {17, orientationName(orientation)},
      {20, onOff(kUDShouldAutoSync)},
      {22, onOff(kUDTagInvitesPush)},
      {23, onOff(kUDTagCommentsPush)},
      {25, genderName()},
      {26, stored(kUDDistanceUnits) == static_cast<int>(VLDistanceUnits::Miles) ? u"miles"_s : u"km"_s},
      {28, onOff(kUDPauseForPhoneCall)},
      {29, onOff(kUDGlobalAudioFeedbackOn)},
      {36, platform::Device::current().facts().systemVersion},
      {41, onOff(kUDMusicCoupling)},
  };
  // With cheers off, number 8 is missing altogether, which differs from a reported "off".
  if (UserDefaults::standard().boolean(kUDFacebookCheer)) {
    properties[8] = onOff(kUDFacebookCheerAudioOn);
  }
  // The range test relies on the Tag types having consecutive values. Without a game, a Tag run is
  // reported as not blind.
  if (currentWorkoutMode() >= VLWorkoutMode::TagDistance && currentWorkoutMode() <= VLWorkoutMode::TagLastToRun) {
    properties[9] = onOff(game && game->blind());
  }
  if (globalAudioFeedbackOn()) {
    // `merge` keeps entries that exist already; the numbers 30 to 35 are not used above, so all of
    // them get in.
    properties.merge(feedbackProperties());
  }
  return properties;
}

}  // namespace velora::screens
