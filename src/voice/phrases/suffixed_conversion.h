#pragma once

#include "voice/phrases/voice_conversion.h"

namespace velora::voice {

/// What a token's name gains when the words of progress are part of its clip.
struct Endings {
  QString completed = u"_completed"_s;
  QString toGo = u"_to_go"_s;
  QString remaining = u"_remaining"_s;
  QString beyondGoal = u"_beyond_your_goal"_s;
};

/// Base of the languages in which "completed" and the like depend on the unit before them, so that the two are one
/// clip: `kilometers_completed`.
class SuffixedConversion : public VoiceConversion {
protected:
  SuffixedConversion(QString languageCode, const Grammar& grammar, const RunValues& run, Endings endings = {});

  /// Joins `suffix`, which may be empty, to the end of a distance or a time.
  virtual void applySuffix(const QString& suffix, Words& words) const = 0;

  Words distanceProgressWords(double meters, WorkoutProgress progress) const override;
  Words durationProgressWords(double seconds, WorkoutProgress progress) const override;
  Words distanceStatusWords() const override;
  Words durationStatusWords() const override;

  const Endings& endings() const { return endings_; }
  Words suffixed(Words words, const QString& suffix) const;
  bool endsInSingularUnit(const Words& words) const;

  /// Empty when there is none.
  static QString wordBeforeLast(const Words& words);
  /// Makes one token, such as `one_minute`, of the last two: some form of "one" and a unit.
  static void joinOneWithUnit(Words& words);

private:
  Words progressWords(const Words& amount, WorkoutProgress progress, const QString& toGo) const;

  Endings endings_;
};

}  // namespace velora::voice
