// How numbers, distances, times and paces are spoken. The sentences around them are in voice_conversion.cpp.

#include <algorithm>
#include <cmath>

#include "model/settings/units.h"
#include "platform/log.h"
#include "voice/phrases/voice_conversion.h"

namespace velora::voice {

using model::VLDistanceUnits;

namespace {

// Not every language can count further, and no run gets there.
constexpr unsigned kSpokenLimit = 1000;

// Keeps NaN, infinity and negative amounts from the later conversions to unsigned, which can't
// represent them.
double nonNegative(double amount) {
  return std::isfinite(amount) && amount > 0 ? amount : 0;
}

// The cap is one second short of 1,000 hours, so the most that is spoken is 999 hours, 59 minutes
// and 59 seconds. As it is a whole number, rounding afterwards can't go past it.
double speakableSeconds(double seconds) {
  return std::min(nonNegative(seconds), kSpokenLimit * model::kSecondsPerHour - 1);
}

}  // namespace

// Meant for words that a number can't be spoken without. Optional forms are looked up with `find`
// instead.
QString VoiceConversion::requiredNumberWord(const QString& key) const {
  const auto word = grammar_.numberWords.find(key);
  VELORA_ASSERT(word, u"the voice language %1 has no word for %2"_s.arg(languageCode_, key));
  return *word;
}

// An entry for the whole number wins, which is how irregular numbers are spoken. Others are split
// and recurse: 342 becomes the words for 3, the hundred word, then the words for 42. Count and
// remainder are both smaller than `number`, so the recursion ends.
Words VoiceConversion::stringsForUnsignedInteger(unsigned number) const {
  if (const auto own = grammar_.numberWords.find(QString::number(number))) {
    return own->split(u' ');
  }
  if (number < 100) {
    return wordsBelowHundred(number);
  }

  const unsigned step = number < 1000 ? 100 : 1000;
  const unsigned count = number / step;
  Words words;
  // Only a single hundred can lose its count, where the grammar asks for it: 142 then begins with
  // "hundred", while 242 still begins with "two".
  if (step == 1000 || count != 1 || !grammar_.omitUnitForSingularHundred) {
    words = stringsForUnsignedInteger(count);
  }
  if (step == 1000) {
    words << requiredNumberWord(u"1000"_s).split(u' ');
  } else {
    words << localizedPhrase(requiredNumberWord(u"100-base"_s), count != 1);
  }
  if (number % step > 0) {
    words << stringsForUnsignedInteger(number % step);
  }
  return words;
}

// For 42 the key of the tens is "40" and that of the ones "2". A prefix form goes before the tens
// and is tried first, a suffix form goes after them, and without either the plain digit follows.
// Teens that have no entry are made in the same way, 15 from "10" and "5".
Words VoiceConversion::wordsBelowHundred(unsigned number) const {
  // An entry may be several tokens, as a tens word is in a language that counts in twenties.
  const Words tens = requiredNumberWord(QString::number(number / 10 * 10)).split(u' ');
  const QString ones = QString::number(number % 10);
  if (const auto prefix = grammar_.numberWords.find(ones + u"-prefix"_s)) {
    return Words{*prefix} + tens;
  }
  if (const auto suffix = grammar_.numberWords.find(ones + u"-suffix"_s)) {
    return tens + Words{*suffix};
  }
  return tens + requiredNumberWord(ones).split(u' ');
}

Words VoiceConversion::stringsByDigitForUnsignedInteger(unsigned number) const {
  Words words;
  for (const QChar digit : QString::number(number)) {
    words << requiredNumberWord(digit);
  }
  return words;
}

// The plural is looked up by the language's own token and not by the phrase key, so `pluralWords`
// must be keyed by the tokens in `localizedPhrases`.
QString VoiceConversion::localizedPhrase(const QString& key, bool plural) const {
  const QString token = grammar_.localizedPhrases.replaced(key);
  return plural ? grammar_.pluralWords.replaced(token) : token;
}

// Changes nothing when the subject has no gender or the gender no variants. In "twenty one" before
// a unit only "one" is put through the variants, unless the grammar wants the entire phrase to
// agree.
void VoiceConversion::applyGenderForSubject(const QString& subject, Words& words) const {
  const auto gender = grammar_.gender.find(subject);
  if (gender == grammar_.gender.end() || words.isEmpty()) {
    return;
  }
  const auto variants = grammar_.genderVariants.find(gender->second);
  if (variants == grammar_.genderVariants.end()) {
    return;
  }
  for (qsizetype i = grammar_.genderAppliesToEntirePhrase ? 0 : words.size() - 1; i < words.size(); ++i) {
    words[i] = variants->second.replaced(words[i]);
  }
}

// 525 becomes "five point two five", or "five point twenty five" without `useDigitsForDecimals`.
// 500 is just "five" and 0 is "zero". 25 starts with "point" unless the grammar wants a leading
// zero.
Words VoiceConversion::decimalWords(unsigned hundredths) const {
  const unsigned whole = hundredths / 100;
  const unsigned fraction = hundredths % 100;
  Words words;
  if (whole > 0 || fraction == 0 || grammar_.useLeadingZero) {
    words = stringsForUnsignedInteger(whole);
  }
  if (fraction == 0) {
    return words;
  }

  // The whole part stands before the point and so agrees with it. The unit's agreement is applied
  // later, by `distanceWords`.
  applyGenderForSubject(u"point"_s, words);
  words << u"point"_s;
  // Holds the place of the tenths: 505 is "five point zero five", which would otherwise sound like
  // 5.5.
  if (fraction < 10) {
    words << u"zero"_s;
  }
  // Drops a trailing zero, so 550 is "five point five" and not "five point five zero".
  const unsigned places = fraction % 10 == 0 ? fraction / 10 : fraction;
  return words +
         (grammar_.useDigitsForDecimals ? stringsByDigitForUnsignedInteger(places) : stringsForUnsignedInteger(places));
}

// Only exactly one is singular here, so 0 and 1.5 take the plural.
bool VoiceConversion::singularityForDistance(double spokenValue, VLDistanceUnits) const {
  return spokenValue == 1;
}

Words VoiceConversion::distanceWords(double meters, Rounding rounding, bool useRunUnits) const {
  const VLDistanceUnits units = useRunUnits ? run_.runUnits : run_.currentUnits;
  const double rounded = platform::roundDecimal(nonNegative(meters) / metersPerUnit(units), 2, rounding);
  // The remainder keeps the number below 1,000, so 1,003.25 is spoken as 3.25. `lround` is needed
  // because a product such as 4.35 * 100 falls just under 435, and a plain cast would cut it to
  // 434.
  const auto hundredths = static_cast<unsigned>(std::lround(std::fmod(rounded, kSpokenLimit) * 100));
  const QString unit = units == VLDistanceUnits::Kilometers ? u"kilometer"_s : u"mile"_s;

  Words words = decimalWords(hundredths);
  applyGenderForSubject(unit, words);
  // Singular or plural goes by the hundredths that are spoken, not by the raw distance: 1,004 m
  // rounds to 1 and gets the singular.
  return words << localizedPhrase(unit, !singularityForDistance(hundredths / 100.0, units));
}

Words VoiceConversion::distanceWordsInCurrentUnits(double meters) const {
  return distanceWords(meters, Rounding::HalfUp, false);
}

Words VoiceConversion::distanceWordsInRunUnits(double meters) const {
  return distanceWords(meters, Rounding::HalfUp, true);
}

Words VoiceConversion::timeUnitWords(unsigned count, const QString& unit) const {
  Words words = stringsForUnsignedInteger(count);
  applyGenderForSubject(unit, words);
  return words << localizedPhrase(unit, count != 1);
}

Words VoiceConversion::durationWordsForSeconds(double seconds) const {
  // Rounds before splitting, so that 59.6 seconds carries over to one minute instead of giving
  // sixty seconds.
  const auto time = model::splitTimeIntoHMS(std::round(speakableSeconds(seconds)));
  Words words;
  if (time.hours > 0) {
    words << timeUnitWords(time.hours, u"hour"_s);
  }
  if (time.minutes > 0) {
    words << timeUnitWords(time.minutes, u"minute"_s);
  }
  if (time.seconds > 0) {
    words << timeUnitWords(time.seconds, u"second"_s);
  }
  // Units that are zero are left out, so anything that rounds to no seconds would otherwise be
  // silent.
  return words.isEmpty() ? Words{u"zero"_s} : words;
}

unsigned VoiceConversion::lowestUnitForSeconds(double seconds) {
  // Must round and cap as `durationWordsForSeconds` does, so that the count belongs to the last
  // unit spoken there. 3,600 seconds gives 1, for the hour.
  const auto time = model::splitTimeIntoHMS(std::round(speakableSeconds(seconds)));
  if (time.seconds > 0) {
    return time.seconds;
  }
  return time.minutes > 0 ? time.minutes : time.hours;
}

// Without units, 5.5 minutes is 330 seconds and is spoken as "five thirty".
Words VoiceConversion::paceWords(double minutes) const {
  const double seconds = speakableSeconds(minutes * model::kSecondsPerMinute);
  Words words;
  if (grammar_.useUnitsForPace) {
    words = durationWordsForSeconds(seconds);
  } else {
    const auto pace = model::splitTimeIntoMSRounded(seconds);
    words = stringsForUnsignedInteger(pace.minutes);
    // Five minutes and five seconds become "five zero five", as "five five" would be unclear. A
    // full minute has no seconds after it.
    if (pace.seconds > 0 && pace.seconds < 10) {
      words << u"zero"_s;
    }
    if (pace.seconds > 0) {
      words << stringsForUnsignedInteger(pace.seconds);
    }
  }
  const QString perUnit = run_.currentUnits == VLDistanceUnits::Kilometers ? u"per_kilometer"_s : u"per_mile"_s;
  words.insert(grammar_.paceUnitsPrecedeNumber ? 0 : words.size(), perUnit);
  return words;
}

}  // namespace velora::voice
