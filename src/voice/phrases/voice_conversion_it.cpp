/*
 * Produces Italian announcements in which a sentence's last word may need a separate "_final"
 * clip. Phrases are built by the inherited methods or here, then pairs such as "one" and its unit
 * are joined, and the last word is swapped for its final form. That order matters, because the
 * list of final forms contains joined words. Times ending in a single unit after larger ones take
 * a separate path that adds a plural "remaining" as its own word.
 */
#include "voice/phrases/voice_conversion_it.h"

#include <cmath>

#include "model/settings/units.h"

namespace velora::voice {

namespace {

WordTable italianNumberWords() {
  // Before "uno" and "otto" the tens lose their vowel, so these are single clips.
  return basicNumberWords().with({{"21", "21"},
                                  {"28", "28"},
                                  {"31", "31"},
                                  {"38", "38"},
                                  {"41", "41"},
                                  {"48", "48"},
                                  {"51", "51"},
                                  {"58", "58"},
                                  {"61", "61"},
                                  {"68", "68"},
                                  {"71", "71"},
                                  {"78", "78"},
                                  {"81", "81"},
                                  {"88", "88"},
                                  {"91", "91"},
                                  {"98", "98"}});
}

const Grammar& italianGrammar() {
  static const Grammar grammar{
      .numberWords = italianNumberWords(),
      .pluralWords = unitPluralWords().with({{"remaining", "remaining_plur"}}),
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .useLeadingZero = true,
      .useDigitsForDecimals = false,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
  };
  return grammar;
}

// Fuses neighbouring words in place, so the two entries "one" and "final" become the single clip
// "one_final".
void applyCompoundPhrases(Words& words) {
  static const WordTable compounds = oneUnitCompounds().with(
      {{"one feminine", "one_feminine"}, {"one final", "one_final"}, {"one masculine", "one_masculine"}});
  compounds.joinPairs(words);
}

void applyFinalVariant(Words& words) {
  static const QString tokens =
      u"21 28 31 38 41 48 51 58 61 68 71 78 81 88 91 98 zero one two three four five six seven eight nine "
      u"ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty thirty forty "
      u"fifty sixty seventy eighty ninety hundred thousand thousands hour hours minute minutes second "
      u"seconds kilometer kilometers meter meters mile miles time times one_hour one_minute one_second "
      u"one_kilometer one_meter one_mile"_s;
  static const Words withFinalVariant = tokens.split(u' ');
  // The whole word must match, so one that already carries an ending, including "_final", is left
  // alone and a second call changes nothing. The list of words must not be empty.
  if (withFinalVariant.contains(words.last())) {
    words.last() += u"_final"_s;
  }
}

}  // namespace

VoiceConversion_it::VoiceConversion_it(const RunValues& run) : SuffixedConversion(u"it"_s, italianGrammar(), run) {}

// 121 seconds is 2:01 and gives true. Exactly 1, 60 or 3600 seconds is a lone "one" of its unit,
// for which a singular ending is right, so those give false. Rounding first makes 59.7 count as
// 60.
bool VoiceConversion_it::specialCaseForSeconds(double seconds) {
  const double whole = std::round(seconds);
  return lowestUnitForSeconds(seconds) == 1 && whole != 1 && whole != model::kSecondsPerMinute &&
         whole != model::kSecondsPerHour;
}

void VoiceConversion_it::applySuffix(const QString& suffix, Words& words) const {
  applyCompoundPhrases(words);
  words.last() += suffix;
}

Words VoiceConversion_it::goalWords(const Words& amount) const {
  Words words = SuffixedConversion::goalWords(amount);
  // Reuses the summary's finishing step, so a goal sentence gets the same joining and final form.
  finishSummary(words);
  return words;
}

Words VoiceConversion_it::durationProgressWords(double seconds, WorkoutProgress progress) const {
  if (specialCaseForSeconds(seconds)) {
    // No ending is attached here; the call just joins "one" with its unit. "remaining" then
    // follows in the plural, agreeing with the whole time and not with its last unit.
    const Words duration = suffixed(durationWordsForSeconds(seconds), {});
    const QString remaining = localizedPhrase(u"remaining"_s, true);
    if (progress == WorkoutProgress::Completed) {
      return Words{u"you_have_completed"_s} << duration;
    }
    if (progress == WorkoutProgress::Halfway) {
      return Words{u"halfway_point"_s} << duration << remaining;
    }
    if (progress == WorkoutProgress::ToGo) {
      return Words(duration) << remaining;
    }
  }
  // Ordinary times arrive here, and so does a special-case time beyond the goal, which has no
  // branch above.
  return SuffixedConversion::durationProgressWords(seconds, progress);
}

Words VoiceConversion_it::durationStatusWords() const {
  if (!specialCaseForSeconds(run().currentSeconds)) {
    return SuffixedConversion::durationStatusWords();
  }
  if (run().inHomeStretch(WorkoutMode::Time)) {
    return currentDurationWords() << localizedPhrase(u"remaining"_s, true);
  }
  Words words = durationProgressWords(run().currentSeconds, WorkoutProgress::Completed);
  if (run().reachedGoal(WorkoutMode::Time)) {
    // The total closes a sentence of its own, so its last word takes the final form before the
    // excess is appended. Afterwards the same call would reach the end of the excess instead.
    applyFinalVariant(words);
    words << suffixed(currentDurationWords(), endings().beyondGoal);
  }
  return words;
}

void VoiceConversion_it::finishSummary(Words& words) const {
  // Joining first turns "one" and "hour" into "one_hour", which has a final form of its own; the
  // other order would leave the pair unmatched.
  applyCompoundPhrases(words);
  applyFinalVariant(words);
}

}  // namespace velora::voice
