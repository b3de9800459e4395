/*
 * Builds the texts of posts from FacebookPosts.plist, a list of lists whose entries are found by
 * position and then localized. For a finished run the mode picks a headline, and pace, beaten
 * challenge and cheers follow it where they apply. For a run that is about to start, the stored
 * set-up picks both the title and the goal that fills it. The numbers of the enums are positions
 * in the file, so the two must change together.
 */
#include "services/facebook/post_texts.h"

#include "model/format/goal_text.h"
#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::facebook {
namespace {

using model::VLDoMoreMode;
using model::VLWorkoutMode;
using platform::stringWithFormat;
using platform::UserDefaults;
using platform::Value;

// The lists of the file, and the places in the second.
enum class List { CheerMeOnTitles = 0, RunTitles = 1, PostStrings = 2 };
enum class RunTitle { Distance = 0, Time = 1, Pace = 2, Cheers = 3, ChallengeBeaten = 4, BlindGame = 5 };

// Takes an enum as the position within the list: RunTitle::Pace in List::RunTitles reads entry 2
// of list 1.
Value item(List list, auto index) {
  const Value lists = platform::readPropertyList(platform::resourcePath(u"FacebookPosts.plist"_s));
  return lists.at(static_cast<size_t>(list)).at(static_cast<size_t>(index));
}

QString textOf(const Value& item) {
  return platform::localized(item.toText());
}

std::optional<RunTitle> challengeMeHeadline(const model::Workout& run) {
  switch (run.doMoreMode()) {
    case VLDoMoreMode::Farther:
      return RunTitle::Distance;
    case VLDoMoreMode::Faster:
      return RunTitle::Pace;
    case VLDoMoreMode::Longer:
      return RunTitle::Time;
    case VLDoMoreMode::BeatRun:
      // A run against the longest run is measured by time, one against any other record by
      // distance.
      return run.beatRecordMode() == model::VLDoMoreBeatMode::LongestRun ? RunTitle::Time : RunTitle::Distance;
  }
  return std::nullopt;
}

std::optional<RunTitle> headline(const model::Workout& run) {
  switch (run.workoutMode()) {
    case VLWorkoutMode::Basic:
    case VLWorkoutMode::Distance:
    case VLWorkoutMode::TagLastToRun:
      return RunTitle::Distance;
    case VLWorkoutMode::Time:
      return RunTitle::Time;
    case VLWorkoutMode::ChallengeMe:
      return challengeMeHeadline(run);
    case VLWorkoutMode::TagDistance:
    case VLWorkoutMode::TagTime:
      // The other players of a blind game must not learn the result.
      if (run.challenge() && run.challenge()->blind()) {
        // Cheers can stand as the headline here because their text is used without a figure, so it
        // gives nothing of the result away.
        return run.socialCheers.empty() ? RunTitle::BlindGame : RunTitle::Cheers;
      }
      return RunTitle::Distance;
    default:
      return std::nullopt;
  }
}

QString runTitle(RunTitle which, const model::Workout& run) {
  const QString text = textOf(item(List::RunTitles, which));
  switch (which) {
    case RunTitle::Distance: {
      // Rounding down keeps the post from claiming more distance than was run.
      const QString distance =
          model::distanceStringConvertedForCurrentVLDistanceUnits(run.distance(), true, platform::Rounding::Floor);
      return stringWithFormat(text, QString(distance + u' ' + model::currentDistanceUnitsAbbreviation()));
    }
    case RunTitle::Time:
      return stringWithFormat(text, model::stringWithTime(run.duration()));
    case RunTitle::Pace:
      return stringWithFormat(text, model::paceStringWithSuffixFromSpeed(run.averageSpeed()));
    // The texts for cheers, a beaten challenge and a blind game are used as they stand, with no
    // value filled in.
    default:
      return text;
  }
}

}  // namespace

QString facebookPostString(PostString which) {
  return textOf(item(List::PostStrings, which));
}

std::optional<QString> facebookPostTitleForWorkout(const model::Workout& run) {
  const std::optional<RunTitle> first = headline(run);
  if (!first) {
    return std::nullopt;
  }
  QStringList parts{runTitle(*first, run)};
  // Pace joins only a distance or time headline. After a pace headline it would say the same thing
  // twice, and in a blind game it would reveal part of the result.
  if (UserDefaults::standard().boolean(model::kUDPaceShare) &&
      (first == RunTitle::Distance || first == RunTitle::Time)) {
    parts.append(runTitle(RunTitle::Pace, run));
  }
  if (run.doMoreMode() == VLDoMoreMode::BeatRun && run.challengeAccomplished()) {
    parts.append(runTitle(RunTitle::ChallengeBeaten, run));
  }
  // The comparison relies on the numeric order of VLWorkoutMode, so reordering that enum changes
  // which runs get this part.
  if (!run.socialCheers.empty() && run.workoutMode() <= VLWorkoutMode::ChallengeMe) {
    parts.append(runTitle(RunTitle::Cheers, run));
  }
  // A run in Time mode with pace sharing on, no beaten challenge and no cheers gives two parts,
  // the time and the pace, with one bar between them.
  return parts.join(u"  |  "_s);
}

std::optional<QString> cheerMeOnTitle() {
  const UserDefaults& defaults = UserDefaults::standard();
  const VLWorkoutMode mode{defaults.integer(model::kUDWorkoutMode)};
  // The number of the mode is the position of its title. The entry for ChallengeMe is itself a
  // list, with one title for each do-more mode, hence the second lookup.
  Value title = item(List::CheerMeOnTitles, mode);
  if (mode == VLWorkoutMode::ChallengeMe) {
    title = Value(title.at(defaults.integer(model::kUDDoMoreMode)));
  }
  // A null entry means that the mode has no title, and the caller gets none rather than an empty
  // text.
  if (title.isNull()) {
    return std::nullopt;
  }
  const QString text = textOf(title);
  switch (mode) {
    case VLWorkoutMode::Distance:
      return model::facebookStringForVLDistance(text, model::VLDistance{defaults.integer(model::kUDRunDistance)});
    case VLWorkoutMode::Time:
      return stringWithFormat(text,
                              model::stringForVLDuration(model::VLDuration{defaults.integer(model::kUDRunDuration)}));
    case VLWorkoutMode::ChallengeMe:
      // Only the title of a pace has a place for the unit.
      return stringWithFormat(text, model::stringForCurrentDoMoreGoal(), model::currentDistanceUnitsAbbreviation());
    default:
      return text;
  }
}

}  // namespace velora::facebook
