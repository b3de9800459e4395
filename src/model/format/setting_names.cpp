/*
 * Gives settings and their values the names that the user reads. The enum functions hand their
 * value, the first value of the range and a list of English texts to a shared lookup, which picks
 * by offset and then translates. The order of each list must therefore follow the numbers of its
 * enum, without gaps. Row titles are found by key in a table instead, and workout modes that are
 * tag games are passed on to the functions for tag modes.
 */
#include "model/format/setting_names.h"

#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::localized;

using Texts = std::initializer_list<const char*>;

/// `texts` stand for the values from `first` on.
template <typename Choice>
QString textAt(Choice value, Choice first, Texts texts) {
  // Both values are widened to a signed type first, so one that lies before `first` gives a
  // negative index and fails the test. The chosen text is copied into a QString, because the list
  // lives only as long as the caller's expression.
  const qint64 index = static_cast<qint64>(value) - static_cast<qint64>(first);
  return index >= 0 && index < std::ssize(texts) ? QString::fromUtf8(texts.begin()[index]) : QString();
}

template <typename Choice>
QString nameOf(Choice value, Choice first, Texts names) {
  // The English text itself is what gets looked up for translation, so rewording an entry also
  // changes what the translations have to match.
  return localized(textAt(value, first, names));
}

bool isTagGame(VLWorkoutMode mode) {
  // Relies on the tag games lying together in the enum, with these two at the ends. A new game has
  // to be placed between them to be recognized.
  return mode >= VLWorkoutMode::TagDistance && mode <= VLWorkoutMode::TagLastToRun;
}

// Searched from the top, so if a key were listed twice, the first title would win. Two keys may
// share a title, as "BoostSongs" does.
constexpr std::pair<DefaultsKey, const char*> kTitles[] = {
    {kUDPlaylist, "Playlist"},
    {kUDBoostsongs, "BoostSongs"},
    {kUDBoostsongTitle, "BoostSongs"},
    {kUDPlaylistTitle, "Playlist Title"},
    {kUDMusicMode, "Music"},
    {kUDWorkoutMode, "Run Type"},
    {kUDDoMoreMode, "Beat Your Best"},
    {kUDRunMode, "Location"},
    {kUDUnits, "Units of Measure"},
    {kUDDistanceUnits, "Distance"},
    {kUDVoiceType, "Voice Type"},
    {kUDFeedbackInterval, "Feedback Frequency"},
    {kUDFeedbackIntervalForTime, "At a Set Time"},
    {kUDFeedbackIntervalForDistance, "At a Set Distance"},
    {kUDFeedbackOptions, "Feedback Options"},
    {kUDWeight, "Weight"},
    {kUDOrientation, "Screen Orientation"},
    {kUDRunDuration, "Run Duration"},
    {kUDRunDistance, "Run Distance"},
    {kUDCalibration, "Height, Weight, Gender "},
    {kUDHeight, "Height"},
    {kUDGender, "Gender"},
    {kUDAge, "Age"},
};

}  // namespace

QString titleForUserDefaultsKey(const QString& key) {
  for (const auto& [titledKey, title] : kTitles) {
    // The key has to match in full and in case.
    if (key == QLatin1StringView(titledKey.text)) {
      return localized(QString::fromUtf8(title));
    }
  }
  return key;
}

QString stringForUIDeviceOrientation(ScreenOrientation orientation) {
  return nameOf(orientation, ScreenOrientation::Portrait,
                {"Portrait", "Upside Down", "Landscape Left", "Landscape Right"});
}

QString stringForUIDeviceOrientationShort(ScreenOrientation orientation) {
  return nameOf(orientation, ScreenOrientation::Portrait, {"Portrait", "Upside Down", "Left", "Right"});
}

QString stringForVLWorkoutMode(VLWorkoutMode mode) {
  if (isTagGame(mode)) {
    // The cast keeps the number, so each `VLTagMode` must have the same value as its counterpart
    // in `VLWorkoutMode`; the lookup then counts from `VLTagMode::Distance`.
    return nameForVLTagGameType(static_cast<VLTagMode>(mode));
  }
  return nameOf(mode, VLWorkoutMode::Basic, {"Basic", "Distance", "Time", "Challenge Me"});
}

QString descriptionForVLWorkoutMode(VLWorkoutMode mode) {
  // Asked before the range of games, so that this mode gets its own sentence wherever it lies in
  // the enum.
  if (mode == VLWorkoutMode::Tag) {
    return localized(u"Escape being tagged \"It\""_s);
  }
  if (isTagGame(mode)) {
    return descriptionForVLTagGameType(static_cast<VLTagMode>(mode));
  }
  return nameOf(mode, VLWorkoutMode::Basic,
                {"Run with no set time or distance", "Run for miles or kilometers", "Run against the clock",
                 "Beat any run in your history"});
}

// Tag games get the same text as in `stringForVLWorkoutMode`; only the four plain modes are worded
// differently, with "Run" added.
QString localizedWorkoutLabel(VLWorkoutMode mode) {
  if (isTagGame(mode)) {
    return nameForVLTagGameType(static_cast<VLTagMode>(mode));
  }
  return nameOf(mode, VLWorkoutMode::Basic, {"Basic Run", "Distance Run", "Time Run", "Challenge Me Run"});
}

QString stringForVLDoMoreMode(VLDoMoreMode mode) {
  return nameOf(mode, VLDoMoreMode::Farther, {"Farther", "Faster", "Longer"});
}

QString stringForVLDoMoreBeatMode(VLDoMoreBeatMode mode) {
  // The six fastest splits start at the fifth entry. `fastestKeyForBeatMode` counts on the same
  // order from there, so a split added to the enum needs an entry in both lists.
  return nameOf(mode, VLDoMoreBeatMode::LastRun,
                {"Last Run", "Farthest Run", "Longest Run", "Fastest Run", "Fastest 1K", "Fastest 1 Mile", "Fastest 5K",
                 "Fastest 10K", "Fastest Half Marathon", "Fastest Marathon", "Choose from History"});
}

QString stringForVLRunMode(VLRunMode mode) {
  return nameOf(mode, VLRunMode::Indoors, {"Indoors", "Outdoors"});
}

QString stringForVLMusicMode(VLMusicMode mode) {
  return nameOf(mode, VLMusicMode::NoMusic, {"No Music", "Playlist", "Shuffle", "Now Playing"});
}

QString stringForVLUnits(VLUnits units) {
  return nameOf(units, VLUnits::English, {"English", "Metric"});
}

QString stringForVLGender(VLGender gender) {
  // The unset value has an entry of its own, so the user reads "(not set)" and not an empty row.
  return nameOf(gender, VLGender::NotSet, {"(not set)", "Male", "Female"});
}

QString stringForOnOff(int state) {
  // Only 0 and 1 have a name. Another nonzero state, such as 2, does not count as "On" but gives
  // the empty text.
  return nameOf(state, 0, {"Off", "On"});
}

QString stringForHomeActionType(HomeActionType type) {
  // While the filter reports itself available, this action is treated like a value without a name.
  // The filter is not asked about the other actions.
  if (type == HomeActionType::TakeOnLastRun && FeatureSupressionFilter::sharedInstance().isAvailable()) {
    return {};
  }
  return nameOf(type, HomeActionType::Tour, {"Tour the Velora App", "Take on your last run"});
}

QString stringForVLDistanceUnits(VLDistanceUnits units) {
  return nameOf(units, VLDistanceUnits::Miles, {"Miles", "Kilometers"});
}

QString stringForVLDistanceUnitsAbbreviated(VLDistanceUnits units) {
  return nameOf(units, VLDistanceUnits::Miles, {"mi", "km"});
}

QString currentDistanceUnitsString() {
  return stringForVLDistanceUnits(currentDistanceUnits());
}

QString currentDistanceUnitsAbbreviation() {
  return stringForVLDistanceUnitsAbbreviated(currentDistanceUnits());
}

QString stringForVLTagGameType(VLTagMode type) {
  return nameOf(type, VLTagMode::Distance, {"Distance", "Time", "Last to Run"});
}

QString nameForVLTagGameType(VLTagMode type) {
  return nameOf(type, VLTagMode::Distance, {"Distance Game", "Time Game", "Last to Run"});
}

QString descriptionForVLTagGameType(VLTagMode type) {
  return nameOf(type, VLTagMode::Distance,
                {"Whoever runs the shortest distance is IT.", "Whoever runs the shortest amount of time is IT.",
                 "The last person to run after the random start time is IT."});
}

QString fastestKeyForBeatMode(VLDoMoreBeatMode mode) {
  // Not translated, since these are names of attributes and not texts for the screen. A mode
  // before the 1K or after the marathon has no attribute: "Last Run" lies four places before the
  // first entry and gives the empty text, which callers have to expect.
  return textAt(mode, VLDoMoreBeatMode::Fastest1K,
                {"fastest1KTime", "fastest1MTime", "fastest5KTime", "fastest10KTime", "fastestHalfMarathonTime",
                 "fastestMarathonTime"});
}

}  // namespace velora::model
