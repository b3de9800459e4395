/*
 * Looks up the runs that hold each personal best and lists them in a fixed order: farthest,
 * longest, then the fastest splits. A best that no run holds gets no entry, so a position in the
 * result does not tell the category; `category` does.
 */
#include "screens/history/list/personal_records.h"

#include <map>

#include "model/records/workout.h"
#include "platform/text.h"

namespace velora::screens {

using model::VLDoMoreBeatMode;
using model::Workout;

bool PersonalRecord::canOpen() const {
  return workout->serviceID > Workout::kNotUploaded;
}

QString PersonalRecord::pageName() const {
  static const std::map<VLDoMoreBeatMode, QString> names{
      {VLDoMoreBeatMode::FarthestRun, u"farthest"_s},
      {VLDoMoreBeatMode::LongestRun, u"longest"_s},
      {VLDoMoreBeatMode::Fastest1K, u"fastest1K"_s},
      {VLDoMoreBeatMode::Fastest1Mile, u"fastest1Mile"_s},
      {VLDoMoreBeatMode::Fastest5K, u"fastest5K"_s},
      {VLDoMoreBeatMode::Fastest10K, u"fastest10K"_s},
      {VLDoMoreBeatMode::FastestHalfMarathon, u"fastesthalfMarathon"_s},
      {VLDoMoreBeatMode::FastestMarathon, u"fastestMarathon"_s},
  };
  // `at` throws for a category that the map lacks, so a new one needs its page name here.
  return u"records>"_s + names.at(category);
}

std::vector<PersonalRecord> personalRecords(MissingSplit missingSplit) {
  std::vector<PersonalRecord> records;
  if (const auto run = Workout::farthestWorkout()) {
    records.push_back({VLDoMoreBeatMode::FarthestRun, run->distance(), run});
  }
  if (const auto run = Workout::longestWorkout()) {
    records.push_back({VLDoMoreBeatMode::LongestRun, run->duration(), run});
  }
  for (int index = 0; index < std::ssize(model::kFastestDistanceMeters); ++index) {
    const auto length = static_cast<model::VLFastestDistance>(index);
    // Relies on both enums listing the distances in the order of `kFastestDistanceMeters`: index 0
    // is `Fastest1K`, and each further index is the next category.
    const auto category = static_cast<VLDoMoreBeatMode>(static_cast<int>(VLDoMoreBeatMode::Fastest1K) + index);
    if (const auto run = Workout::workoutWithFastest(length)) {
      // The key is a pointer to a member of `Workout`, called here on the run that was found to
      // read its time.
      records.push_back({category, (*run.*Workout::keyForFastestDistance(length))(), run});
    } else if (missingSplit == MissingSplit::EndsTheList) {
      break;
    }
  }
  return records;
}

}  // namespace velora::screens
