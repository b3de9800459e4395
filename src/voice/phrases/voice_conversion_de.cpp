/*
 * Builds the German announcements for goals, progress and live status as lists of clip names. The
 * grammar table supplies number words, plurals and genders, and the overrides place fixed phrases
 * around an amount that inherited methods produce. An amount still to go follows its opening
 * phrase, while an exceeded amount carries the verb as an ending on its last word. Such endings go
 * through applySuffix(), which may first fuse "one" with its unit. Cases without a German
 * arrangement here fall back to SuffixedConversion.
 */
#include "voice/phrases/voice_conversion_de.h"

namespace velora::voice {

namespace {

// The "-prefix" entries are for a ones digit spoken ahead of the tens, so that 21 comes out as
// "one_and" before "twenty".
WordTable germanNumberWords() {
  return basicNumberWords().with({{"1-prefix", "one_and"},
                                  {"2-prefix", "2and"},
                                  {"3-prefix", "3and"},
                                  {"4-prefix", "4and"},
                                  {"5-prefix", "5and"},
                                  {"6-prefix", "6and"},
                                  {"7-prefix", "7and"},
                                  {"8-prefix", "8and"},
                                  {"9-prefix", "nine_and"},
                                  {"1000", "thousand"}});
}

const Grammar& germanGrammar() {
  // Built on the first call and kept until the program ends, so the reference given to the base
  // class stays valid.
  static const Grammar grammar{
      .numberWords = germanNumberWords(),
      // "Kilometer" is its own plural.
      .pluralWords = {{"hour", "hours"},
                      {"minute", "minutes"},
                      {"second", "seconds"},
                      {"mile", "miles"},
                      {"beyond_your_goal", "exceeded"}},
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .gender = {{u"meter"_s, Gender::Masculine},
                 {u"kilometer"_s, Gender::Masculine},
                 {u"month"_s, Gender::Masculine},
                 {u"step"_s, Gender::Masculine},
                 {u"hour"_s, Gender::Feminine},
                 {u"minute"_s, Gender::Feminine},
                 {u"second"_s, Gender::Feminine},
                 {u"week"_s, Gender::Feminine},
                 {u"calorie"_s, Gender::Feminine},
                 {u"year"_s, Gender::Neuter}},
      .genderVariants = {{Gender::Feminine, WordTable{{"one", "one_fem"}}}},
      .useLeadingZero = true,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
  };
  return grammar;
}

// Takes the amount as it is. A caller that wants "one" fused with its unit must pass it through
// suffixed() first.
Words stillToGo(const Words& amount) {
  return Words{u"still_to_go_remaining"_s} << amount;
}

}  // namespace

VoiceConversion_de::VoiceConversion_de(const RunValues& run) : SuffixedConversion(u"de"_s, germanGrammar(), run) {}

void VoiceConversion_de::applySuffix(const QString& suffix, Words& words) const {
  // "kilometer" has no plural entry, so the word alone can't show whether it is singular; the word
  // before it decides. "one kilometer" is joined, "five kilometer" is not. Joining comes first
  // because the ending belongs on the resulting last word, and the list must not be empty.
  if (endsInSingularUnit(words) || (words.endsWith(u"kilometer"_s) && wordBeforeLast(words) == u"one"_s)) {
    joinOneWithUnit(words);
  }
  words.last() += suffix;
}

// Splits the verb around the amount: "five miles" becomes "you_have_your_goal_by five
// miles_exceeded". It adds the ending itself, so callers pass a plain amount.
Words VoiceConversion_de::exceededBy(const Words& amount) const {
  return Words{u"you_have_your_goal_by"_s} << suffixed(amount, u"_exceeded"_s);
}

Words VoiceConversion_de::distanceGoalWords(double meters) const {
  // The goal stands in the dative, which sounds no different only in "Meilen".
  const Words distance = distanceWordsInRunUnits(meters);
  return goalWords(distance.endsWith(u"miles"_s) ? distance : suffixed(distance, u"_dat"_s));
}

Words VoiceConversion_de::goalWords(const Words& amount) const {
  return Words{u"congratulations"_s, u"you_have_your_goal_of"_s} << amount << u"reached"_s;
}

Words VoiceConversion_de::distanceProgressWords(double meters, WorkoutProgress progress) const {
  if (progress == WorkoutProgress::Halfway) {
    // With no suffix to add, suffixed() is used here just for joining "one" with its unit.
    return Words{u"halfway_point"_s} << stillToGo(suffixed(distanceWordsInRunUnits(meters), {}));
  }
  if (progress == WorkoutProgress::ToGo) {
    return stillToGo(suffixed(distanceWordsInCurrentUnits(meters), {}));
  }
  if (progress == WorkoutProgress::BeyondGoal) {
    return exceededBy(distanceWordsInCurrentUnits(meters));
  }
  return SuffixedConversion::distanceProgressWords(meters, progress);
}

Words VoiceConversion_de::durationProgressWords(double seconds, WorkoutProgress progress) const {
  if (progress == WorkoutProgress::Halfway) {
    return Words{u"halfway_point"_s} << stillToGo(durationWordsForSeconds(seconds));
  }
  if (progress == WorkoutProgress::ToGo) {
    return stillToGo(durationWordsForSeconds(seconds));
  }
  // A time whose lowest unit is one, such as 2:01, skips the split verb and takes the inherited
  // wording.
  if (progress == WorkoutProgress::BeyondGoal && lowestUnitForSeconds(seconds) != 1) {
    return exceededBy(durationWordsForSeconds(seconds));
  }
  return SuffixedConversion::durationProgressWords(seconds, progress);
}

Words VoiceConversion_de::distanceStatusWords() const {
  if (run().inHomeStretch(WorkoutMode::Distance)) {
    return stillToGo(currentDistanceWords());
  }
  Words words = distanceProgressWords(run().currentMeters, WorkoutProgress::Completed);
  // Past the goal, the total comes first and the excess follows as a second sentence.
  // currentDistanceWords() serves as the amount left in the home stretch and as the amount over
  // here.
  if (run().reachedGoal(WorkoutMode::Distance)) {
    words << exceededBy(currentDistanceWords());
  }
  return words;
}

Words VoiceConversion_de::durationStatusWords() const {
  if (run().inHomeStretch(WorkoutMode::Time)) {
    return stillToGo(currentDurationWords());
  }
  Words words = durationProgressWords(run().currentSeconds, WorkoutProgress::Completed);
  if (run().reachedGoal(WorkoutMode::Time)) {
    words << exceededBy(currentDurationWords());
  }
  return words;
}

}  // namespace velora::voice
