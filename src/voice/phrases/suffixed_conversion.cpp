/*
 * Builds the progress and status phrases of languages whose ending is fused with the unit. The
 * base class makes the words of the amount, one of the `Endings` is chosen by progress, and the
 * subclass's `applySuffix` joins the two.
 */
#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

SuffixedConversion::SuffixedConversion(QString languageCode, const Grammar& grammar, const RunValues& run,
                                       Endings endings)
    : VoiceConversion(std::move(languageCode), grammar, run), endings_(std::move(endings)) {}

// `words` is a copy, so the caller's amount stays without the ending.
Words SuffixedConversion::suffixed(Words words, const QString& suffix) const {
  applySuffix(suffix, words);
  return words;
}

// The list must not be empty. With the common plurals, "one mile" gives true and "two miles"
// false.
bool SuffixedConversion::endsInSingularUnit(const Words& words) const {
  return grammar().pluralWords.find(words.last()).has_value();
}

// For a single word the index is -1, for which `value` returns an empty string.
QString SuffixedConversion::wordBeforeLast(const Words& words) {
  return words.value(words.size() - 2);
}

// Needs at least two words. Whatever form of "one" stands before the unit is overwritten, so a
// gendered form also ends up as `one_minute`.
void SuffixedConversion::joinOneWithUnit(Words& words) {
  const QString unit = words.takeLast();
  words.last() = u"one_"_s + unit;
}

// The caller passes `toGo` because a distance is "to go" while a time is "remaining". Halfway uses
// it as well, since that phrase names what is left.
Words SuffixedConversion::progressWords(const Words& amount, WorkoutProgress progress, const QString& toGo) const {
  switch (progress) {
    case WorkoutProgress::Completed:
      return suffixed(amount, endings_.completed);
    case WorkoutProgress::Halfway:
      return Words{u"halfway_point"_s} << suffixed(amount, toGo);
    case WorkoutProgress::ToGo:
      return suffixed(amount, toGo);
    case WorkoutProgress::BeyondGoal:
      return suffixed(amount, endings_.beyondGoal);
  }
  return {};
}

Words SuffixedConversion::distanceProgressWords(double meters, WorkoutProgress progress) const {
  // Halfway is spoken in the unit of the goal, all other progress in the runner's own unit.
  const Words distance = distanceWords(meters, Rounding::HalfUp, progress == WorkoutProgress::Halfway);
  return progressWords(distance, progress, endings_.toGo);
}

Words SuffixedConversion::durationProgressWords(double seconds, WorkoutProgress progress) const {
  return progressWords(durationWordsForSeconds(seconds), progress, endings_.remaining);
}

Words SuffixedConversion::distanceStatusWords() const {
  if (run().inHomeStretch(WorkoutMode::Distance)) {
    return suffixed(currentDistanceWords(), endings_.toGo);
  }
  // Each amount gets its ending before the two are put together, because the ending belongs to the
  // last unit of its own amount. With a goal of 5,000 m and 5,200 m run, in kilometers, 5.2 takes
  // the completed ending and 0.2 the one for beyond the goal.
  Words words = suffixed(distanceWordsInCurrentUnits(run().currentMeters), endings_.completed);
  if (run().reachedGoal(WorkoutMode::Distance)) {
    words << suffixed(currentDistanceWords(), endings_.beyondGoal);
  }
  return words;
}

Words SuffixedConversion::durationStatusWords() const {
  if (run().inHomeStretch(WorkoutMode::Time)) {
    return suffixed(currentDurationWords(), endings_.remaining);
  }
  Words words = suffixed(durationWordsForSeconds(run().currentSeconds), endings_.completed);
  if (run().reachedGoal(WorkoutMode::Time)) {
    words << suffixed(currentDurationWords(), endings_.beyondGoal);
  }
  return words;
}

}  // namespace velora::voice
