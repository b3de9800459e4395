/*
 * Builds the sentences about a run around amounts that are already words: goals, progress,
 * on-demand summaries and the summary at the end. The string methods join the token lists with
 * spaces, so a language that overrides a word method changes its strings too. A status method
 * opens the on-demand summary, `summaryWords` adds the other measure, and the pace comes last. The
 * run's values are read at each call, not stored.
 */
#include "voice/phrases/voice_conversion.h"

#include <cmath>

#include "model/settings/units.h"

namespace velora::voice {

namespace {

// Slower than this, in meters per second, is standing still, and its pace would be hours.
constexpr double kMinSpokenSpeed = 0.1;

// Also turns away infinity and NaN, which a division by zero time can give. At exactly 0.1 a pace
// is still spoken: a kilometer then takes 10,000 seconds, about 167 minutes.
bool isMoving(double speed) {
  return std::isfinite(speed) && speed >= kMinSpokenSpeed;
}

// The words of progress are tokens of their own here, unlike in `SuffixedConversion`. `toGo` is
// left to the caller because distance and time use different words for what is left.
Words commonProgressWords(const Words& amount, WorkoutProgress progress, const QString& toGo) {
  switch (progress) {
    case WorkoutProgress::Completed:
      return amount + Words{u"completed"_s};
    case WorkoutProgress::Halfway:
      return Words{u"halfway_point"_s} << amount << toGo;
    case WorkoutProgress::ToGo:
      return amount + Words{toGo};
    case WorkoutProgress::BeyondGoal:
      return amount + Words{u"beyond_your_goal"_s};
  }
  // Reached only by a value that has no enumerator, such as 3, which `WorkoutProgress` leaves out.
  return {};
}

}  // namespace

// Only the language code is stored as a value; the grammar and the run are kept as references.
VoiceConversion::VoiceConversion(QString languageCode, const Grammar& grammar, const RunValues& run)
    : languageCode_(std::move(languageCode)), grammar_(grammar), run_(run) {}

QString VoiceConversion::distanceStringForMeters(double meters, Rounding rounding, bool useRunUnits) const {
  return distanceWords(meters, rounding, useRunUnits).join(u' ');
}

QString VoiceConversion::durationStringForSeconds(double seconds) const {
  return durationWordsForSeconds(seconds).join(u' ');
}

QString VoiceConversion::paceStringForMinutes(double minutes) const {
  return paceWords(minutes).join(u' ');
}

QString VoiceConversion::stringForDistanceGoalWithMeters(double meters) const {
  return distanceGoalWords(meters).join(u' ');
}

QString VoiceConversion::stringForDurationGoalWithSeconds(double seconds) const {
  return durationGoalWords(seconds).join(u' ');
}

QString VoiceConversion::voiceoverStringForDistanceWithMeters(double meters, WorkoutProgress progress) const {
  return distanceProgressWords(meters, progress).join(u' ');
}

QString VoiceConversion::voiceoverStringForDurationWithSeconds(double seconds, WorkoutProgress progress) const {
  return durationProgressWords(seconds, progress).join(u' ');
}

Words VoiceConversion::distanceGoalWords(double meters) const {
  return goalWords(distanceWordsInRunUnits(meters));
}

Words VoiceConversion::durationGoalWords(double seconds) const {
  return goalWords(durationWordsForSeconds(seconds));
}

Words VoiceConversion::goalWords(const Words& amount) const {
  return Words{u"congratulations"_s, u"youve_reached_your_goal_of"_s} << amount;
}

Words VoiceConversion::distanceProgressWords(double meters, WorkoutProgress progress) const {
  const Words distance = distanceWords(meters, Rounding::HalfUp, progress == WorkoutProgress::Halfway);
  return commonProgressWords(distance, progress, u"to_go"_s);
}

Words VoiceConversion::durationProgressWords(double seconds, WorkoutProgress progress) const {
  return commonProgressWords(durationWordsForSeconds(seconds), progress, u"remaining"_s);
}

// With a goal of 10,000 m and progress to match, 4,000 m run gives 4 km, 7,000 m gives the 3 km
// left, and 10,500 m gives the 0.5 km beyond. Progress of exactly 0.5 still gives the distance
// run, and so does a run in any other mode.
Words VoiceConversion::currentDistanceWords() const {
  if (run_.reachedGoal(WorkoutMode::Distance)) {
    // The excess is spoken in the goal's unit, the other two amounts in the runner's.
    return distanceWordsInRunUnits(run_.currentMeters - run_.workoutGoal);
  }
  if (run_.inHomeStretch(WorkoutMode::Distance)) {
    return distanceWordsInCurrentUnits(run_.workoutGoal - run_.currentMeters);
  }
  return distanceWordsInCurrentUnits(run_.currentMeters);
}

// `workoutGoal` is in seconds only in a run for time. Both tests check the mode first, so meters
// are never subtracted from seconds.
Words VoiceConversion::currentDurationWords() const {
  if (run_.reachedGoal(WorkoutMode::Time)) {
    return durationWordsForSeconds(run_.currentSeconds - run_.workoutGoal);
  }
  if (run_.inHomeStretch(WorkoutMode::Time)) {
    return durationWordsForSeconds(run_.workoutGoal - run_.currentSeconds);
  }
  return durationWordsForSeconds(run_.currentSeconds);
}

Words VoiceConversion::distanceStatusWords() const {
  if (run_.reachedGoal(WorkoutMode::Distance)) {
    return distanceWordsInCurrentUnits(run_.currentMeters)
           << u"completed"_s << currentDistanceWords() << u"beyond_your_goal"_s;
  }
  // The ending is chosen by the same test that `currentDistanceWords` uses for the amount. If the
  // two differed, the distance left could be announced as completed.
  return currentDistanceWords() << (run_.inHomeStretch(WorkoutMode::Distance) ? u"to_go"_s : u"completed"_s);
}

Words VoiceConversion::durationStatusWords() const {
  if (run_.reachedGoal(WorkoutMode::Time)) {
    return durationWordsForSeconds(run_.currentSeconds)
           << u"completed"_s << currentDurationWords() << u"beyond_your_goal"_s;
  }
  return currentDurationWords() << (run_.inHomeStretch(WorkoutMode::Time) ? u"remaining"_s : u"completed"_s);
}

// The status already covers the measure of the goal, so only the other one is added: time in a
// distance run, distance in any other. The added amount is the total so far, as the goal tests
// fail for the other measure.
Words VoiceConversion::summaryWords(const Words& status) const {
  if (run_.workoutMode == WorkoutMode::Distance) {
    return Words(status) << localizedPhrase(u"time"_s) << currentDurationWords();
  }
  return Words(status) << u"distance"_s << currentDistanceWords();
}

Words VoiceConversion::wordsForOnDemandSummaryWithPace(double speed) const {
  Words words = summaryWords(run_.workoutMode == WorkoutMode::Distance ? distanceStatusWords() : durationStatusWords());
  // Must come before the pace is added, so that a language finds the end of the summary at the end
  // of `words`.
  finishSummary(words);
  return words << wordsForPace(speed);
}

Words VoiceConversion::wordsForOnDemandSummaryWithAveragePace(double speed) const {
  // The qualified calls go round the overrides of a language, which gives the common word order.
  // Numbers and units inside still follow the language, because `distanceWords` and
  // `timeUnitWords` are called virtually.
  const Words status = run_.workoutMode == WorkoutMode::Distance ? VoiceConversion::distanceStatusWords()
                                                                 : VoiceConversion::durationStatusWords();
  return summaryWords(status) << wordsForAveragePace(speed);
}

Words VoiceConversion::wordsForWorkoutDistance(double meters, double seconds) const {
  Words words{u"workout_completed"_s};
  words << wordsForDistance(meters) << localizedPhrase(u"time"_s) << durationWordsForSeconds(seconds);
  // Keeps zero out of both divisions. `isMoving` isn't asked, so even a very slow run gets its
  // average pace.
  if (meters > 0 && seconds > 0) {
    words << headedPaceWords(u"average_pace"_s, minutesPerUnit(meters / seconds));
  }
  return words;
}

Words VoiceConversion::wordsForDistance(double meters) const {
  // 4,999 m is spoken as 4.99 kilometers, not as 5.
  return Words{u"distance"_s} << distanceWords(meters, Rounding::Floor, false);
}

Words VoiceConversion::wordsForDuration(double seconds) const {
  return Words{u"time"_s} << durationWordsForSeconds(seconds);
}

// `speed` must not be zero, which the callers check. At 2.5 m/s a kilometer takes 400 seconds, so
// the result is about 6.67 minutes.
double VoiceConversion::minutesPerUnit(double speed) const {
  return metersPerUnit(run_.currentUnits) / speed / model::kSecondsPerMinute;
}

Words VoiceConversion::headedPaceWords(const QString& heading, double minutes) const {
  return Words{heading} << paceWords(minutes);
}

Words VoiceConversion::wordsForPace(double speed) const {
  // An empty list lets the summaries append the result without a check of their own.
  return isMoving(speed) ? headedPaceWords(u"current_pace"_s, minutesPerUnit(speed)) : Words{};
}

Words VoiceConversion::wordsForAveragePace(double speed) const {
  return isMoving(speed) ? headedPaceWords(u"average_pace"_s, minutesPerUnit(speed)) : Words{};
}

}  // namespace velora::voice
