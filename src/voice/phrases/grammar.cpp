/*
 * Supplies the table entries that the languages have in common: number words, plurals of units,
 * and single clips for one of a unit. Each call returns a table of its own, which a language can
 * extend or change.
 */
#include "voice/phrases/grammar.h"

namespace velora::voice {

// Numbers such as 42 are absent because they are put together from "40" and "2". The word for
// hundred is not under "100", since an entry for a whole number is spoken as it stands, without a
// count before it.
WordTable basicNumberWords() {
  return {{"0", "zero"},     {"1", "one"},      {"2", "two"},        {"3", "three"},         {"4", "four"},
          {"5", "five"},     {"6", "six"},      {"7", "seven"},      {"8", "eight"},         {"9", "nine"},
          {"10", "ten"},     {"11", "eleven"},  {"12", "twelve"},    {"13", "thirteen"},     {"14", "fourteen"},
          {"15", "fifteen"}, {"16", "sixteen"}, {"17", "seventeen"}, {"18", "eighteen"},     {"19", "nineteen"},
          {"20", "twenty"},  {"30", "thirty"},  {"40", "forty"},     {"50", "fifty"},        {"60", "sixty"},
          {"70", "seventy"}, {"80", "eighty"},  {"90", "ninety"},    {"100-base", "hundred"}};
}

// `SuffixedConversion` takes a word for a singular unit when it is a key here, so a plural must
// not become a key.
WordTable unitPluralWords() {
  return {
      {"hour", "hours"}, {"minute", "minutes"}, {"second", "seconds"}, {"kilometer", "kilometers"}, {"mile", "miles"}};
}

// The key is two tokens with a space between them, the value a single token.
WordTable oneUnitCompounds() {
  return {{"one hour", "one_hour"}, {"one kilometer", "one_kilometer"}, {"one meter", "one_meter"},
          {"one mile", "one_mile"}, {"one minute", "one_minute"},       {"one second", "one_second"},
          {"one time", "one_time"}};
}

}  // namespace velora::voice
