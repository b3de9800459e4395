/*
 * Judges a finished run against its goals and turns it into text, a picture name and the XML of
 * its tags. `challengeAccomplished` picks the test by the Challenge Me mode and leaves record
 * attempts to `recordBeaten`, which compares a total or a fastest split with the stored goal. The
 * values derived here, such as pace and goal speed, are computed at each call from the stored
 * totals and goals. Only `generateXMLForTags` writes anything, and that is a file, not the run.
 */
#include "model/records/workout.h"

#include "model/records/challenge.h"
#include "model/settings/settings.h"
#include "net/xml/xml_element.h"
#include "platform/date_format.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::model {

namespace {

// What the web service has always been sent for a tag that was never chosen.
constexpr QStringView kUnsetText = u"(null)";

// Sends the enumerator's number, so renumbering a tag type would change what the service is told.
// An unset tag stays distinct from one whose number is 0.
template <typename Tag>
QString tagText(const Attribute<Tag>& tag) {
  return tag.isSet() ? QString::number(static_cast<int>(tag())) : kUnsetText.toString();
}

// In single precision, so that a goal copied from another run is not missed by a rounding error.
bool reaches(double achieved, double goal) {
  return static_cast<float>(achieved) >= static_cast<float>(goal);
}

}  // namespace

double minValidWorkoutMeters() {
  return currentDistanceUnits() == VLDistanceUnits::Miles ? 16 : 10;
}

bool Workout::goalOriented() const {
  return workoutMode == VLWorkoutMode::Distance || workoutMode == VLWorkoutMode::Time;
}

bool Workout::challengeAccomplished() const {
  if (workoutMode() != VLWorkoutMode::ChallengeMe) {
    return false;
  }
  switch (doMoreMode()) {
    case VLDoMoreMode::Farther:
      return distance() >= goalDistance();
    case VLDoMoreMode::Longer:
      return duration() >= goalTime();
    case VLDoMoreMode::Faster:
      // Speed alone is not enough. For a goal of 5000 m in 1500 s, about 3.33 m/s, a run of 4000 m
      // at 3.5 m/s fails on distance.
      return reaches(averageSpeed(), goalSpeed()) && reaches(distance(), goalDistance());
    case VLDoMoreMode::BeatRun:
      return recordBeaten();
  }
  return false;
}

// Equalling the longest or farthest run is enough, but a fastest time has to be undercut.
bool Workout::recordBeaten() const {
  const VLDoMoreBeatMode mode = beatRecordMode();
  if (mode == VLDoMoreBeatMode::LongestRun) {
    return duration() >= goalTime();
  }
  if (mode == VLDoMoreBeatMode::FarthestRun) {
    return distance() >= goalDistance();
  }
  // Keeps out modes that stand for no fixed length, for which the subtraction below would give a
  // meaningless index.
  if (mode < VLDoMoreBeatMode::Fastest1K || mode > VLDoMoreBeatMode::FastestMarathon) {
    return false;
  }
  // `Fastest1K` becomes 0, the next mode 1, and so on. This relies on `VLFastestDistance` listing
  // the same lengths in the same order.
  const int length = static_cast<int>(mode) - static_cast<int>(VLDoMoreBeatMode::Fastest1K);
  const Attribute<double>& split = this->*keyForFastestDistance(static_cast<VLFastestDistance>(length));
  // A split of 0 is no time at all, and would otherwise pass as faster than any positive goal.
  return split != 0 && split < goalTime();
}

// A run without a game, or in another kind of game, has no minimum to meet here.
bool Workout::meetsMinDistance() const {
  const Ref<Challenge> game = challenge();
  return !game || !game->isLastToRunGame() || reaches(distance(), game->goal());
}

// 1500 s over 5000 m give 0.3.
float Workout::averagePace() const {
  return distance > 0 ? static_cast<float>(duration() / distance()) : 0;
}

float Workout::goalSpeed() const {
  return goalTime > 0 ? static_cast<float>(goalDistance() / goalTime()) : 0;
}

Refs<SocialCheer> Workout::cheersOfType(CheerType type) const {
  return socialCheers.filter([type](const SocialCheer& cheer) { return cheer.cheerType == type; });
}

// A mode without a case of its own gets the basic picture.
QString Workout::workoutModeImage() const {
  switch (workoutMode()) {
    case VLWorkoutMode::Distance:
      return u"run_summary_distance.png"_s;
    case VLWorkoutMode::Time:
      return u"run_summary_time.png"_s;
    case VLWorkoutMode::ChallengeMe:
      return u"run_summary_challenge_me.png"_s;
    case VLWorkoutMode::TagDistance:
      return u"run_summary_tagChallenge_distance.png"_s;
    case VLWorkoutMode::TagTime:
      return u"run_summary_tagChallenge_time.png"_s;
    case VLWorkoutMode::TagLastToRun:
      return u"run_summary_tagChallenge_last.png"_s;
    default:
      return u"run_summary_basic.png"_s;
  }
}

QString Workout::description() const {
  // As the platform writes a moment and a number: in UTC, and with every digit that tells the number apart.
  static const platform::DateFormat kMoment(u"yyyy-MM-dd HH:mm:ss '+0000'"_s, platform::TimeZone::Utc, QLocale::c());
  const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
  return platform::stringWithFormat(u"<Workout::date: %@; serviceID: %d; distance: %@; duration: %@"_s,
                                    date.isSet() ? kMoment.format(date()) : kUnsetText.toString(), serviceID(),
                                    number(distance()), number(duration()));
}

// One fixed file serves all runs, so writing the tags of another run replaces it. An upload must
// have read it by then.
QString Workout::tagsXMLPath() {
  return platform::Folders::shared().caches(u"tags.xml"_s);
}

// `name`, `intensity`, `activity` and `userDefinedAct` are written empty, as a run here has no
// values for them. The answer is that of the file write.
bool Workout::generateXMLForTags() const {
  net::XmlElement root{u"veloraService"_s};
  net::XmlElement& note = root.add(u"note"_s).setAttribute(u"id"_s, QString::number(serviceID()));
  note.add(u"name"_s);
  note.addCData(u"description"_s, notes());
  root.add(u"howFelt"_s, tagText(tagEmotion));
  root.add(u"weather"_s, tagText(tagWeather));
  root.add(u"terrain"_s, tagText(tagTerrain));
  root.add(u"intensity"_s);
  root.add(u"activity"_s);
  root.add(u"userDefinedAct"_s);
  return platform::writeFileAtomically(tagsXMLPath(), net::writeXml(root));
}

}  // namespace velora::model
