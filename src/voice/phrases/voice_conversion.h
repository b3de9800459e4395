#pragma once

#include "platform/decimal_format.h"
#include "platform/text.h"
#include "voice/phrases/grammar.h"
#include "voice/phrases/run_values.h"

namespace velora::voice {

/// Turns numbers, distances, times and paces into phrases; a subclass for each language supplies its `Grammar` and
/// overrides what its word order needs. A "string" is a phrase with single spaces between its tokens. Distances are
/// meters, times seconds and speeds meters per second; one that is negative or not a number is spoken as zero.
class VoiceConversion {
public:
  using Rounding = platform::Rounding;

  virtual ~VoiceConversion() = default;
  VoiceConversion(const VoiceConversion&) = delete;
  VoiceConversion& operator=(const VoiceConversion&) = delete;

  const QString& languageCode() const { return languageCode_; }

  /// From 1,000 on, only in a language that has a word for a thousand.
  virtual Words stringsForUnsignedInteger(unsigned number) const;
  Words stringsByDigitForUnsignedInteger(unsigned number) const;
  QString localizedPhrase(const QString& key, bool plural = false) const;

  /// Number and unit, to two decimals; in the runner's unit or, with `useRunUnits`, the goal's.
  QString distanceStringForMeters(double meters, Rounding rounding = Rounding::HalfUp, bool useRunUnits = false) const;
  QString durationStringForSeconds(double seconds) const;
  /// Of a pace in minutes per unit.
  QString paceStringForMinutes(double minutes) const;

  // The phrases of the triggers.
  QString stringForDistanceGoalWithMeters(double meters) const;
  QString stringForDurationGoalWithSeconds(double seconds) const;
  QString voiceoverStringForDistanceWithMeters(double meters, WorkoutProgress progress) const;
  QString voiceoverStringForDurationWithSeconds(double seconds, WorkoutProgress progress) const;

  /// Where the run stands by its current values, then the pace.
  Words wordsForOnDemandSummaryWithPace(double speed) const;
  /// The same with the average pace, in the word order common to all languages.
  Words wordsForOnDemandSummaryWithAveragePace(double speed) const;
  /// The end-of-run summary. A run that got nowhere or took no time has no pace in it.
  Words wordsForWorkoutDistance(double meters, double seconds) const;

  /// Rounded down, so that the runner is never told of more than was run.
  Words wordsForDistance(double meters) const;
  Words wordsForDuration(double seconds) const;
  /// Both are empty for a runner who stands still.
  Words wordsForPace(double speed) const;
  Words wordsForAveragePace(double speed) const;

protected:
  /// `grammar` and `run` must outlive the builder.
  VoiceConversion(QString languageCode, const Grammar& grammar, const RunValues& run);

  const Grammar& grammar() const { return grammar_; }
  const RunValues& run() const { return run_; }

  /// Whether the unit is singular after `spokenValue`, which is already rounded.
  virtual bool singularityForDistance(double spokenValue, model::VLDistanceUnits units) const;
  virtual Words distanceWords(double meters, Rounding rounding, bool useRunUnits) const;
  /// Some hours, minutes or seconds: the number and the unit.
  virtual Words timeUnitWords(unsigned count, const QString& unit) const;
  /// The pace after `heading`, which says what pace it is.
  virtual Words headedPaceWords(const QString& heading, double minutes) const;

  virtual Words distanceGoalWords(double meters) const;
  virtual Words durationGoalWords(double seconds) const;
  /// The congratulation on a goal of `amount`.
  virtual Words goalWords(const Words& amount) const;
  virtual Words distanceProgressWords(double meters, WorkoutProgress progress) const;
  virtual Words durationProgressWords(double seconds, WorkoutProgress progress) const;

  // The on-demand summary opens with the first in a run with a distance goal, and with the second in any other.
  virtual Words distanceStatusWords() const;
  virtual Words durationStatusWords() const;
  /// The last touch to the on-demand summary before the pace is added.
  virtual void finishSummary(Words&) const {}

  Words distanceWordsInCurrentUnits(double meters) const;
  Words distanceWordsInRunUnits(double meters) const;
  Words durationWordsForSeconds(double seconds) const;
  /// The distance past the goal, or left in the home stretch, or else run so far.
  Words currentDistanceWords() const;
  /// The same for the time.
  Words currentDurationWords() const;

  /// The count of the smallest unit that is spoken: 30 for an hour and a half.
  static unsigned lowestUnitForSeconds(double seconds);

private:
  Words wordsBelowHundred(unsigned number) const;
  Words paceWords(double minutes) const;
  Words decimalWords(unsigned hundredths) const;
  QString requiredNumberWord(const QString& key) const;
  void applyGenderForSubject(const QString& subject, Words& words) const;
  Words summaryWords(const Words& status) const;
  double minutesPerUnit(double speed) const;

  QString languageCode_;
  const Grammar& grammar_;
  const RunValues& run_;
};

}  // namespace velora::voice
