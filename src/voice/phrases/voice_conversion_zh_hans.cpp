/*
 * Produces Mandarin announcements by placing a fixed word before the amount, without attaching
 * endings to clips. Progress phrases for distance and time share one helper and differ in the word
 * for what is left. Status phrases choose between goal reached, home stretch and plain progress,
 * and a reached goal gives the total followed by the excess. Numbers between 101 and 999 may get
 * an extra word after the hundreds.
 */
#include "voice/phrases/voice_conversion_zh_hans.h"

namespace velora::voice {

namespace {

const Grammar& chineseGrammar() {
  static const Grammar grammar{
      .numberWords = basicNumberWords().with({{"1000", "thousand"}}),
      // The clip "hundred" says "one hundred", so several hundreds need the bare word.
      .pluralWords = unitPluralWords().with({{"hundred", "hundred_plural"}}),
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .useLeadingZero = true,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
      .paceUnitsPrecedeNumber = true,
  };
  return grammar;
}

// The caller supplies the word for the amount left, "to_go" for distance and "remaining" for time.
// A value outside the enumeration yields an empty list.
Words progressWords(const Words& amount, WorkoutProgress progress, const QString& toGo) {
  switch (progress) {
    case WorkoutProgress::Completed:
      return Words{u"completed"_s} << amount;
    case WorkoutProgress::Halfway:
      return Words{u"halfway_point"_s, toGo} << amount;
    case WorkoutProgress::ToGo:
      return Words{toGo} << amount;
    case WorkoutProgress::BeyondGoal:
      return Words{u"beyond_your_goal"_s} << amount;
  }
  return {};
}

}  // namespace

VoiceConversion_zh_hans::VoiceConversion_zh_hans(const RunValues& run)
    : VoiceConversion(u"zh-Hans"_s, chineseGrammar(), run) {}

Words VoiceConversion_zh_hans::stringsForUnsignedInteger(unsigned number) const {
  Words words = VoiceConversion::stringsForUnsignedInteger(number);
  // 105 is "hundred zero five", since "hundred five" means 150; and 115 is "hundred one fifteen".
  const unsigned rest = number % 100;
  if (number > 100 && number < 1000 && rest > 0 && rest < 20) {
    // Inserting before the last word works because a rest below 20 is a single word. 110 also gets
    // "one" before "ten", while 100 and 120 stay as they are.
    words.insert(words.size() - 1, rest < 10 ? u"zero"_s : u"one"_s);
  }
  return words;
}

Words VoiceConversion_zh_hans::goalWords(const Words& amount) const {
  return Words{u"congratulations"_s, u"you_have_reached"_s} << amount << u"goal_2"_s;
}

Words VoiceConversion_zh_hans::distanceProgressWords(double meters, WorkoutProgress progress) const {
  static const WordTable compounds = oneUnitCompounds();
  // The halfway distance is spoken in the run's units, the other cases in the current ones.
  Words distance = distanceWords(meters, Rounding::HalfUp, progress == WorkoutProgress::Halfway);
  // Joined before the sentence is built, so just the words of the amount can be paired.
  compounds.joinPairs(distance);
  return progressWords(distance, progress, u"to_go"_s);
}

Words VoiceConversion_zh_hans::durationProgressWords(double seconds, WorkoutProgress progress) const {
  return progressWords(durationWordsForSeconds(seconds), progress, u"remaining"_s);
}

Words VoiceConversion_zh_hans::distanceStatusWords() const {
  // Checked before the home stretch, so a reached goal takes precedence. currentDistanceWords()
  // then serves as the excess, and below as the distance left or completed.
  if (run().reachedGoal(WorkoutMode::Distance)) {
    return distanceProgressWords(run().currentMeters, WorkoutProgress::Completed)
           << u"beyond_your_goal"_s << currentDistanceWords();
  }
  return Words{run().inHomeStretch(WorkoutMode::Distance) ? u"to_go"_s : u"completed"_s} << currentDistanceWords();
}

Words VoiceConversion_zh_hans::durationStatusWords() const {
  if (run().reachedGoal(WorkoutMode::Time)) {
    // The total comes from the elapsed seconds, and the excess follows as a separate amount after
    // "beyond_your_goal".
    return durationProgressWords(run().currentSeconds, WorkoutProgress::Completed)
           << u"beyond_your_goal"_s << currentDurationWords();
  }
  return Words{run().inHomeStretch(WorkoutMode::Time) ? u"to_go"_s : u"completed"_s} << currentDurationWords();
}

}  // namespace velora::voice
