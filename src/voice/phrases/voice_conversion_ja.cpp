/*
 * Produces Japanese announcements, choosing clips by how a number and the word after it affect
 * each other. Numbers are composed first, then adjusted before a decimal point, a kilometer or the
 * minute counter, which is either "minute_hun" or "minute_pun". applySuffix() later takes that
 * counter apart again, because a clip with an ending names the counter last. Pace phrases and goal
 * sentences also get a word order of their own.
 */
#include "voice/phrases/voice_conversion_ja.h"

#include <algorithm>

namespace velora::voice {

namespace {

WordTable japaneseNumberWords() {
  return basicNumberWords().with({{"100", "hundred"},
                                  {"300", "three_hundred"},
                                  {"600", "six_hundred"},
                                  {"800", "eight_hundred"},
                                  {"1000", "thousand"},
                                  {"3000", "three_thousand"},
                                  {"8000", "eight_thousand"},
                                  {"10000", "ten_thousand"},
                                  {"1000000", "ten_million"}});
}

/// The numbers that are cut short before the decimal point and before "pun".
WordTable clippedNumbers() {
  return {{"one", "one_+pun"},       {"ten", "ten_+pun"},       {"twenty", "twenty_+pun"}, {"thirty", "thirty_+pun"},
          {"forty", "forty_+pun"},   {"fifty", "fifty_+pun"},   {"sixty", "sixty_+pun"},   {"seventy", "seventy_+pun"},
          {"eighty", "eighty_+pun"}, {"ninety", "ninety_+pun"}, {"hundred", "hundred_b"}};
}

/// The numbers after which the minute counter is "pun" rather than "hun", and their form before it.
const WordTable& punNumberVariants() {
  // Being listed is what selects "pun", so "three" and "four" appear although their form doesn't
  // change. "six" is clipped here but not before a decimal point.
  static const WordTable variants = clippedNumbers().with(
      {{"three", "three"}, {"four", "four"}, {"six", "six_+pun"}, {"thirteen", "thirteen"}, {"fourteen", "fourteen"}});
  return variants;
}

const Grammar& japaneseGrammar() {
  static const Grammar grammar{
      .numberWords = japaneseNumberWords(),
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .gender = {{u"point"_s, Gender::Point}, {u"kilometer"_s, Gender::Kilometer}},
      .genderVariants = {{Gender::Point, clippedNumbers()}, {Gender::Kilometer, WordTable{{"ten", "ten_+pun"}}}},
      .useLeadingZero = true,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
      .paceUnitsPrecedeNumber = true,
  };
  return grammar;
}

}  // namespace

VoiceConversion_ja::VoiceConversion_ja(const RunValues& run)
    : SuffixedConversion(u"ja"_s, japaneseGrammar(), run, {.beyondGoal = u"_beyond_your_goal_2"_s}) {}

Words VoiceConversion_ja::stringsForUnsignedInteger(unsigned number) const {
  // 300, 600 and 800 have sounds of their own, which they keep before the rest of the number.
  if (number > 100 && number < 1000 && number % 100 > 0) {
    // 350 splits into 300 and 50, giving "three_hundred" before the rest. The recursion stops at
    // once, as 300 has no remainder and 50 is below the range.
    return stringsForUnsignedInteger(number / 100 * 100) << stringsForUnsignedInteger(number % 100);
  }
  return SuffixedConversion::stringsForUnsignedInteger(number);
}

Words VoiceConversion_ja::distanceWords(double meters, Rounding rounding, bool useRunUnits) const {
  Words words = SuffixedConversion::distanceWords(meters, rounding, useRunUnits);
  // Replaces every plain "zero" in a distance, whether before or after the decimal point. Times
  // don't pass through here.
  std::ranges::replace(words, u"zero"_s, u"zero_+hun"_s);
  return words;
}

Words VoiceConversion_ja::timeUnitWords(unsigned count, const QString& unit) const {
  if (unit != u"minute"_s) {
    return SuffixedConversion::timeUnitWords(count, unit);
  }
  Words words = stringsForUnsignedInteger(count);
  // The last word alone decides the counter. Ten becomes "ten_+pun minute_pun", while two isn't
  // listed and gives "two minute_hun".
  const auto beforePun = punNumberVariants().find(words.last());
  if (!beforePun) {
    return words << u"minute_hun"_s;
  }
  words.last() = *beforePun;
  return words << u"minute_pun"_s;
}

void VoiceConversion_ja::applySuffix(const QString& suffix, Words& words) const {
  // In a clip's name the counter's sound goes last, and "one minute" has only one sound to have.
  const bool afterOne = wordBeforeLast(words) == u"one"_s || wordBeforeLast(words) == u"one_+pun"_s;
  QString counter;
  if (words.last().startsWith(u"minute_"_s)) {
    // Keeps the part from the underscore on: "minute_hun" yields "_hun", and with an ending "_x"
    // the result is "minute_x_hun". After "one" the counter is dropped.
    counter = afterOne ? QString() : words.last().mid(words.last().indexOf(u'_'));
    words.last() = u"minute"_s;
  }
  if (afterOne) {
    joinOneWithUnit(words);
  }
  words.last() += suffix + counter;
}

Words VoiceConversion_ja::headedPaceWords(const QString& heading, double minutes) const {
  // "For each one kilometer, five minutes."
  Words words = SuffixedConversion::headedPaceWords(heading, minutes);
  // Index 1 is right behind the heading, where the unit stands because pace units precede the
  // number. This relies on the inherited phrase starting with a one-word heading.
  words.insert(1, u"one"_s);
  return words;
}

Words VoiceConversion_ja::goalWords(const Words& amount) const {
  return Words{u"congratulations_1"_s, u"your_goal_of"_s} << amount << u"reached"_s;
}

}  // namespace velora::voice
