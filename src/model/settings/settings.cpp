/*
 * Reads and writes the app's stored settings through one shared defaults store. Nothing is cached
 * here, so a getter sees what the store holds at the time of the call. Enumerated choices pass
 * through a single range check that swaps an unknown number for a usual one, while flags, texts
 * and ids go straight through. The Facebook name, id and switches are written separately but
 * cleared together.
 */
#include "model/settings/settings.h"

#include "platform/resources.h"
#include "platform/text.h"

namespace velora::model {
namespace {

platform::UserDefaults& defaults() {
  return platform::UserDefaults::standard();
}

// Only the ends are checked, so the choices must be numbered without gaps from `first` to `last`,
// and one added after `last` reads as `usual` until the caller's bound is moved. With units
// numbered 0 and 1, a stored 2 gives English.
template <typename Choice>
Choice storedChoice(DefaultsKey key, Choice first, Choice last, Choice usual) {
  // The cast can come before the check because an `enum class` rests on int, so it can hold and
  // compare a number that names no choice.
  const auto stored = static_cast<Choice>(defaults().integer(key));
  return stored >= first && stored <= last ? stored : usual;
}

}  // namespace

VLUnits currentUnits() {
  return storedChoice(kUDUnits, VLUnits::English, VLUnits::Metric, VLUnits::English);
}

VLDistanceUnits currentDistanceUnits() {
  return storedChoice(kUDDistanceUnits, VLDistanceUnits::Miles, VLDistanceUnits::Kilometers, VLDistanceUnits::Miles);
}

VLGender currentGender() {
  return storedChoice(kUDGender, VLGender::NotSet, VLGender::Female, VLGender::NotSet);
}

// The range starts at Male, so a stored NotSet, 0, falls outside it and gives Female.
VLGender currentVoiceType() {
  return storedChoice(kUDVoiceType, VLGender::Male, VLGender::Female, VLGender::Female);
}

VLRunMode currentRunMode() {
  return storedChoice(kUDRunMode, VLRunMode::Indoors, VLRunMode::Outdoors, VLRunMode::Outdoors);
}

// A stored 7 is in range and comes back as Tag, not as Basic, so callers must expect it.
VLWorkoutMode currentWorkoutMode() {
  return storedChoice(kUDWorkoutMode, VLWorkoutMode::Basic, VLWorkoutMode::Tag, VLWorkoutMode::Basic);
}

VLMusicMode currentMusicMode() {
  return storedChoice(kUDMusicMode, VLMusicMode::NoMusic, VLMusicMode::NowPlaying, VLMusicMode::NoMusic);
}

VLDoMoreMode currentDoMoreMode() {
  return storedChoice(kUDDoMoreMode, VLDoMoreMode::Farther, VLDoMoreMode::BeatRun, VLDoMoreMode::Farther);
}

VLDoMoreBeatMode currentBeatMode() {
  return storedChoice(kUDBeatRunRow, VLDoMoreBeatMode::LastRun, VLDoMoreBeatMode::ChooseFromHistory,
                      VLDoMoreBeatMode::LastRun);
}

VLDistance currentRunDistance() {
  return storedChoice(kUDRunDistance, VLDistance::OneK, VLDistance::Custom, VLDistance::FiveK);
}

VLDuration currentRunDuration() {
  return storedChoice(kUDRunDuration, VLDuration::Minutes5, VLDuration::Custom, VLDuration::Minutes30);
}

ScreenOrientation currentOrientation() {
  return storedChoice(kUDOrientation, ScreenOrientation::Portrait, ScreenOrientation::LandscapeRight,
                      ScreenOrientation::Portrait);
}

bool globalAudioFeedbackOn() {
  return defaults().boolean(kUDGlobalAudioFeedbackOn);
}

bool timeFeedbackAudioOn() {
  return defaults().boolean(kUDTimeFeedbackAudioOn);
}

bool distanceFeedbackAudioOn() {
  return defaults().boolean(kUDDistanceFeedbackAudioOn);
}

bool paceFeedbackAudioOn() {
  return defaults().boolean(kUDPaceFeedbackAudioOn);
}

bool praisesFeedbackAudioOn() {
  return defaults().boolean(kUDPraisesFeedbackAudioOn);
}

bool facebookCheerAudioOn() {
  return defaults().boolean(kUDFacebookCheerAudioOn);
}

bool shouldPromptForLogin() {
  return defaults().boolean(kUDShouldPromptForLogin);
}

bool shouldAutoSync() {
  return defaults().boolean(kUDShouldAutoSync);
}

void setShouldPromptForLogin(bool prompt) {
  defaults().set(kUDShouldPromptForLogin, prompt);
}

void setProfilePublic(bool isPublic) {
  defaults().set(kUDProfilePublic, isPublic);
}

void setFacebookAutoShare(bool share) {
  defaults().set(kUDFacebookAutoShare, share);
}

void setTwitterAutoShare(bool share) {
  defaults().set(kUDTwitterAutoShare, share);
}

platform::Value lastRunCalibrationID() {
  return defaults().value(kUDLastRunCalibrationID);
}

void setLastRunCalibrationID(const platform::Value& recordingID) {
  defaults().set(kUDLastRunCalibrationID, recordingID);
}

QString currentBundleVersion() {
  return platform::bundleVersion();
}

QString previousBundleVersion() {
  return defaults().text(kUDPreviousBundleVersion);
}

void setPreviousBundleVersion(const QString& version) {
  defaults().set(kUDPreviousBundleVersion, version);
  defaults().synchronize();
}

QString facebookId() {
  return defaults().text(kUDFacebookId);
}

void setFacebookId(const QString& id) {
  // An empty id is stored as a null value, not as empty text.
  defaults().set(kUDFacebookId, id.isEmpty() ? platform::Value() : id);
  defaults().synchronize();
}

QString facebookProfileName() {
  return defaults().text(kFBProfileName);
}

void setFacebookProfileName(const std::optional<QString>& first, const std::optional<QString>& last) {
  QString name;
  if (first) {
    name = *first + u' ';
  }
  if (last) {
    name += *last;
  }
  // With both names absent, or just an empty last one, the old name stays. "Ann" and "Lee" are
  // stored as "Ann Lee".
  if (!name.isEmpty()) {
    defaults().set(kFBProfileName, name);
  }
}

void clearFacebookUserDefaults() {
  defaults().remove(kFBProfileAvatar);
  defaults().remove(kFBProfileName);
  defaults().remove(kUDFacebookId);
  // Both switches are written as false, not removed, so that they read as off whatever an absent
  // key would give.
  defaults().set(kUDFacebookAutoShare, false);
  defaults().set(kUDFacebookCheer, false);
}

}  // namespace velora::model
