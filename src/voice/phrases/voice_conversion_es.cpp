/*
 * Produces Spanish announcements whose numbers and verbs agree with what they count. The grammar
 * maps each listed unit to a gender and each gender to replacement clips for number words. Time
 * phrases for halfway and to-go put a singular or plural "remaining" before the amount, chosen
 * from the time's lowest unit. Other phrases use the inherited wording, with endings attached by
 * applySuffix().
 */
#include "voice/phrases/voice_conversion_es.h"

namespace velora::voice {

namespace {

// From 31 on, the "-suffix" entries supply the ones after the tens, as in "thirty and_one", while
// 21 to 29 are single clips.
WordTable spanishNumberWords() {
  return basicNumberWords().with(
      {{"1-suffix", "and_one"},  {"2-suffix", "and_two"}, {"3-suffix", "and_three"}, {"4-suffix", "and_four"},
       {"5-suffix", "and_five"}, {"6-suffix", "and_six"}, {"7-suffix", "and_seven"}, {"8-suffix", "and_eight"},
       {"9-suffix", "and_nine"}, {"21", "twenty_one"},    {"22", "twenty_two"},      {"23", "twenty_three"},
       {"24", "twenty_four"},    {"25", "twenty_five"},   {"26", "twenty_six"},      {"27", "twenty_seven"},
       {"28", "twenty_eight"},   {"29", "twenty_nine"},   {"100", "hundred_neuter"}, {"1000", "thousand"}});
}

// The keys are clip names produced by the number and plural tables, so a clip renamed there must
// be renamed here too. With a feminine unit, "and_one" turns into "and_one_fem", so 31 hours ends
// its number in the feminine form.
std::map<Gender, WordTable> spanishGenderVariants() {
  const WordTable feminine{{"one", "one_fem"},
                           {"and_one", "and_one_fem"},
                           {"twenty_one", "twenty_one_fem"},
                           {"hundred", "hundred_masc"},
                           {"hundred_plural", "hundred_plural_fem"}};
  const WordTable masculine{{"hundred", "hundred_masc"}, {"hundred_plural", "hundred_plural_masc"}};
  const WordTable beforePoint{{"one", "one_masc"}};
  const WordTable neuter{{"hundred", "hundred_neuter"}};
  return {{Gender::Feminine, feminine},
          {Gender::Masculine, masculine},
          {Gender::MasculinePoint, beforePoint},
          {Gender::Neuter, neuter}};
}

const Grammar& spanishGrammar() {
  static const Grammar grammar{
      .numberWords = spanishNumberWords(),
      .pluralWords =
          unitPluralWords().with({{"remaining_(singular)", "remaining_(multiple)"}, {"hundred", "hundred_plural"}}),
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .gender = {{u"meter"_s, Gender::Masculine},
                 {u"kilometer"_s, Gender::Masculine},
                 {u"minute"_s, Gender::Masculine},
                 {u"second"_s, Gender::Masculine},
                 {u"year"_s, Gender::Masculine},
                 {u"month"_s, Gender::Masculine},
                 {u"step"_s, Gender::Masculine},
                 {u"mile"_s, Gender::Feminine},
                 {u"hour"_s, Gender::Feminine},
                 {u"week"_s, Gender::Feminine},
                 {u"calorie"_s, Gender::Feminine},
                 {u"point"_s, Gender::MasculinePoint}},
      .genderVariants = spanishGenderVariants(),
      .useLeadingZero = true,
      .useDigitsForDecimals = false,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
      .genderAppliesToEntirePhrase = true,
  };
  return grammar;
}

}  // namespace

VoiceConversion_es::VoiceConversion_es(const RunValues& run)
    : SuffixedConversion(u"es"_s, spanishGrammar(), run, {.toGo = u"_to_reach_your_goal"_s}) {}

void VoiceConversion_es::applySuffix(const QString& suffix, Words& words) const {
  // The join must precede the ending, which goes on whatever word is last afterwards.
  if (endsInSingularUnit(words)) {
    joinOneWithUnit(words);
  }
  words.last() += suffix;
}

// The plural flag picks "remaining_(multiple)" from the grammar's plural table. 2:30 ends in 30
// seconds and gets the plural; 2:01 ends in one second and stays singular.
QString VoiceConversion_es::remainingWord(double seconds) const {
  return localizedPhrase(u"remaining_(singular)"_s, lowestUnitForSeconds(seconds) != 1);
}

Words VoiceConversion_es::durationProgressWords(double seconds, WorkoutProgress progress) const {
  if (progress == WorkoutProgress::Halfway) {
    return Words{u"halfway_point"_s, remainingWord(seconds)} << durationWordsForSeconds(seconds);
  }
  if (progress == WorkoutProgress::ToGo) {
    return Words{remainingWord(seconds)} << durationWordsForSeconds(seconds);
  }
  return SuffixedConversion::durationProgressWords(seconds, progress);
}

Words VoiceConversion_es::durationStatusWords() const {
  if (run().inHomeStretch(WorkoutMode::Time)) {
    // The remainder is worked out here so that the verb agrees with the time left, not the time
    // run. With a goal of 1800 seconds and 1739 elapsed, 61 seconds remain, or 1:01, which takes
    // the singular.
    return durationProgressWords(run().workoutGoal - run().currentSeconds, WorkoutProgress::ToGo);
  }
  return SuffixedConversion::durationStatusWords();
}

}  // namespace velora::voice
