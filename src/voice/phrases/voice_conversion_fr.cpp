/*
 * Produces French announcements, with most of the work done by tables for irregular numbers and
 * for forms that depend on the following unit or decimal point. The inherited methods build the
 * phrases; the overrides then fuse "one" with its unit and attach endings. Miles need special
 * care: they stay singular below two, and their singular clip takes no ending. Pairs are joined
 * before an ending is attached, because the ending changes the last word and the pair would no
 * longer match.
 */
#include "voice/phrases/voice_conversion_fr.h"

namespace velora::voice {

namespace {

// Numbers that the general tens-and-ones pattern would get wrong are spelled out as sums: 75 is
// "sixty fifteen" (60 + 15) and 91 is "eighty eleven" (80 + 11). Numbers without an entry here,
// such as 77 or 82, are left to the basic table and the general pattern.
WordTable frenchNumberWords() {
  return basicNumberWords().with({{"6", "six_si"},
                                  {"10", "dix_di"},
                                  {"21", "twenty_one"},
                                  {"22", "twenty_pronounce_T two"},
                                  {"23", "twenty_pronounce_T three"},
                                  {"24", "twenty_pronounce_T four"},
                                  {"25", "twenty_pronounce_T five"},
                                  {"26", "twenty_pronounce_T six_si"},
                                  {"27", "twenty_pronounce_T seven"},
                                  {"28", "twenty_pronounce_T eight"},
                                  {"29", "twenty_pronounce_T nine"},
                                  {"31", "thirty_one"},
                                  {"41", "forty_one"},
                                  {"51", "fifty_one"},
                                  {"61", "sixty_one"},
                                  {"71", "sixty and eleven"},
                                  {"72", "sixty twelve"},
                                  {"73", "sixty thirteen"},
                                  {"74", "sixty fourteen"},
                                  {"75", "sixty fifteen"},
                                  {"76", "sixty sixteen"},
                                  {"81", "eighty_one"},
                                  {"91", "eighty eleven"},
                                  {"92", "eighty twelve"},
                                  {"93", "eighty thirteen"},
                                  {"94", "eighty fourteen"},
                                  {"95", "eighty fifteen"},
                                  {"96", "eighty sixteen"},
                                  {"97", "eighty seventeen"},
                                  {"98", "eighty eighteen"},
                                  {"99", "eighty nineteen"},
                                  {"100", "hundred_neuter"}});
}

// These keys must match the clip names in frenchNumberWords() exactly. For example, 6 is "six_si"
// by default, and the table for the decimal point turns it into "six", so 6.5 starts with a
// different clip than a plain 6.
std::map<Gender, WordTable> frenchGenderVariants() {
  const WordTable masculine{{"twenty_one", "twenty_one_masculine"},   {"thirty_one", "thirty_one_masculine"},
                            {"forty_one", "forty_one_masculine"},     {"fifty_one", "fifty_one_masculine"},
                            {"sixty_one", "sixty_one_masculine"},     {"eighty_one", "eighty_one_masculine"},
                            {"hundred_plural", "hundred_plural_masc"}};
  const WordTable feminine{{"one", "one_fem"},
                           {"twenty_one", "twenty_one_feminine"},
                           {"thirty_one", "thirty_one_feminine"},
                           {"forty_one", "forty_one_feminine"},
                           {"fifty_one", "fifty_one_feminine"},
                           {"sixty_one", "sixty_one_feminine"},
                           {"eighty_one", "eighty_one_feminine"},
                           {"hundred_plural", "hundred_plural_fem"}};
  const WordTable beforePoint{
      {"eight", "eight_final"}, {"eighteen", "eighteen_final"}, {"dix_di", "dix"}, {"six_si", "six"}};
  return {{Gender::Masculine, masculine}, {Gender::Feminine, feminine}, {Gender::Point, beforePoint}};
}

const Grammar& frenchGrammar() {
  static const Grammar grammar{
      .numberWords = frenchNumberWords(),
      .pluralWords = unitPluralWords().with({{"hundred", "hundred_plural"}}),
      .localizedPhrases = {{"time", "time_hr_min_sec"}},
      .gender = {{u"meter"_s, Gender::Masculine},
                 {u"mile"_s, Gender::Masculine},
                 {u"kilometer"_s, Gender::Masculine},
                 {u"month"_s, Gender::Masculine},
                 {u"step"_s, Gender::Masculine},
                 {u"hour"_s, Gender::Feminine},
                 {u"minute"_s, Gender::Feminine},
                 {u"second"_s, Gender::Feminine},
                 {u"year"_s, Gender::Feminine},
                 {u"week"_s, Gender::Feminine},
                 {u"calorie"_s, Gender::Feminine},
                 {u"point"_s, Gender::Point}},
      .genderVariants = frenchGenderVariants(),
      .useLeadingZero = true,
      .useDigitsForDecimals = false,
      .useUnitsForPace = true,
      .omitUnitForSingularHundred = true,
      .genderAppliesToEntirePhrase = true,
  };
  return grammar;
}

void applyCompoundPhrases(Words& words) {
  // "minute" is feminine, so its "one" has already become "one_fem" when pairs are looked up. The
  // added entry lets that form join into "one_minute" as well.
  static const WordTable compounds = oneUnitCompounds().with({{"one_fem minute", "one_minute"}});
  compounds.joinPairs(words);
}

}  // namespace

VoiceConversion_fr::VoiceConversion_fr(const RunValues& run) : SuffixedConversion(u"fr"_s, frenchGrammar(), run) {}

// French keeps the singular up to, but not including, two: 1.5 miles is spoken with "mile", 2 with
// "miles". Since the test is on the spoken value, 0.5 is singular too. Other units follow the
// inherited rule.
bool VoiceConversion_fr::singularityForDistance(double spokenValue, model::VLDistanceUnits units) const {
  return units == model::VLDistanceUnits::Miles ? spokenValue < 2
                                                : SuffixedConversion::singularityForDistance(spokenValue, units);
}

void VoiceConversion_fr::applySuffix(const QString& suffix, Words& words) const {
  // Joining may replace the last word with a compound, so it has to happen before the test for a
  // bare "mile".
  applyCompoundPhrases(words);
  // No clip joins the singular "mile" with an ending.
  if (!words.endsWith(u"mile"_s)) {
    words.last() += suffix;
  } else if (suffix == endings().beyondGoal) {
    // The ending for an exceeded goal is put on the plural clip instead, even though the distance
    // is singular.
    words.last() = u"miles"_s + suffix;
  } else {
    // Any other ending becomes a word of its own. Dropping its first character removes the leading
    // underscore, so "_x" is added as "x"; endings must therefore keep that one-character
    // separator.
    words << suffix.mid(1);
  }
}

Words VoiceConversion_fr::goalWords(const Words& amount) const {
  // The inherited sentence is built first and the pairs are joined in it afterwards, since this
  // path doesn't rely on applySuffix() for that.
  Words words = SuffixedConversion::goalWords(amount);
  applyCompoundPhrases(words);
  return words;
}

// Changes the finished summary in place, so a "one" and its unit are fused there as they are in
// the other phrases.
void VoiceConversion_fr::finishSummary(Words& words) const {
  applyCompoundPhrases(words);
}

}  // namespace velora::voice
