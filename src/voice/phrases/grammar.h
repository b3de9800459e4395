#pragma once

#include <map>

#include "voice/phrases/word_table.h"

namespace velora::voice {

/// The agreement that a subject asks of the number before it. The last three are no genders, but change a number's
/// form in the same way.
enum class Gender { Masculine, Feminine, Neuter, MasculinePoint, Point, Kilometer };

/// The part of a voice language that is data.
struct Grammar {
  /// By the number in decimal. "1-prefix" or "1-suffix" is the form of a ones digit before or after the tens, and
  /// "100-base" the word that hundreds are counted in. Must hold the digits, the tens and "100-base".
  WordTable numberWords{};
  WordTable pluralWords{};
  /// The language's own token for a phrase key.
  WordTable localizedPhrases{};
  /// By the subject's phrase key.
  std::map<QString, Gender> gender{};
  std::map<Gender, WordTable> genderVariants{};

  /// "zero point five" rather than "point five".
  bool useLeadingZero = false;
  /// "point two five" rather than "point twenty five".
  bool useDigitsForDecimals = true;
  /// "five minutes thirty seconds" rather than "five thirty".
  bool useUnitsForPace = false;
  /// "hundred" rather than "one hundred".
  bool omitUnitForSingularHundred = false;
  bool paceUnitsPrecedeNumber = false;
  /// Every word of a number agrees with its subject, not only the last.
  bool genderAppliesToEntirePhrase = false;
};

// Tokens are English glosses in every language, so the tables start from the same entries.

/// 0 to 20, the tens and "100-base".
WordTable basicNumberWords();
/// The plurals of the five units.
WordTable unitPluralWords();
/// "one" and a unit as a single clip.
WordTable oneUnitCompounds();

}  // namespace velora::voice
