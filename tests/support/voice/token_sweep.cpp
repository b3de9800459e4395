/*
 * Gathers the words of a language by asking its voice conversion for phrases over a wide grid of
 * distances, durations, goals and progress, and keeping every word in a set. A `Sweep` owns both
 * the run values and the conversion that is made with them. Before an on-demand summary it
 * overwrites those values, so they must be set before the phrase is asked for. The whole grid is
 * gone through once in miles and once in kilometers.
 */
#include "support/voice/token_sweep.h"

#include <vector>

#include <QSet>

#include "voice/phrases/languages.h"

namespace velora::test {

using model::VLDistanceUnits;
using voice::WorkoutMode;
using voice::WorkoutProgress;

namespace {

constexpr WorkoutProgress kProgresses[]{WorkoutProgress::Completed, WorkoutProgress::Halfway, WorkoutProgress::ToGo,
                                        WorkoutProgress::BeyondGoal};

/// Past 121 only the hundreds bring new words.
std::vector<int> wholeNumbers() {
  std::vector<int> numbers;
  for (int number = 0; number <= 121; ++number) {
    numbers.push_back(number);
  }
  // Adds 200, 201, 300, 301 and so on up to 900, 901: each hundred alone and with a number after
  // it.
  for (int number = 200; number < 1000; number += 100) {
    numbers.insert(numbers.end(), {number, number + 1});
  }
  return numbers;
}

/// In kilometers or miles.
std::vector<double> distances() {
  std::vector<double> result;
  for (const int whole : wholeNumbers()) {
    result.insert(result.end(), {whole + 0.0, whole + 0.5});
  }
  // Covers 0.01 to 2.99. Counting in whole hundredths keeps rounding errors from adding up.
  for (int hundredths = 1; hundredths < 300; ++hundredths) {
    result.push_back(hundredths / 100.0);
  }
  return result;
}

std::vector<double> durations() {
  std::vector<double> result;
  for (const int count : wholeNumbers()) {
    // Takes the same count as seconds, minutes and hours: 5 gives 5, 300 and 18000 seconds.
    result.insert(result.end(), {count + 0.0, count * 60.0, count * 3600.0});
  }
  return result;
}

class Sweep {
public:
  explicit Sweep(const QString& languageCode) : conversion_(voice::makeVoiceConversion(languageCode, run_)) {}

  std::set<QString> tokens() {
    for (const auto units : {VLDistanceUnits::Miles, VLDistanceUnits::Kilometers}) {
      run_.currentUnits = run_.runUnits = units;
      for (const double distance : distances()) {
        // The grid is in the current unit, so converting here makes the spoken figure a round one
        // in miles as well as in kilometers.
        sayDistance(distance * voice::metersPerUnit(units));
      }
      for (const double seconds : durations()) {
        sayDuration(seconds);
      }
    }
    // The hash set takes the many repeats; the result is put in order once, at the end.
    return {tokens_.begin(), tokens_.end()};
  }

private:
  void sayDistance(double meters) {
    for (const auto progress : kProgresses) {
      add(conversion_->voiceoverStringForDistanceWithMeters(meters, progress));
    }
    add(conversion_->stringForDistanceGoalWithMeters(meters));
    add(conversion_->wordsForWorkoutDistance(meters, 3600));
    sayOnDemand(WorkoutMode::Basic, 0, meters, 600, 0);
    // The goals are chosen so that the progress fits them. For 1000 meters, this is 1000 of 4000,
    // the next is 3000 of 4000 with 1000 to go, and the last is 2000 of 1000, which is 1000
    // beyond.
    sayOnDemand(WorkoutMode::Distance, 4 * meters, meters, 600, 0.25);
    sayOnDemand(WorkoutMode::Distance, 4 * meters, 3 * meters, 600, 0.75);
    sayOnDemand(WorkoutMode::Distance, meters, 2 * meters, 600, 2);
  }

  void sayDuration(double seconds) {
    for (const auto progress : kProgresses) {
      add(conversion_->voiceoverStringForDurationWithSeconds(seconds, progress));
    }
    add(conversion_->stringForDurationGoalWithSeconds(seconds));
    add(conversion_->wordsForDuration(seconds));
    // The speed that covers one unit in this time: 600 seconds per kilometer is about 1.67 meters
    // per second. The duration 0 is in the grid too and makes the speed infinite.
    const double speed = voice::metersPerUnit(run_.currentUnits) / seconds;
    add(conversion_->wordsForPace(speed));
    add(conversion_->wordsForAveragePace(speed));
    sayOnDemand(WorkoutMode::DoMore, 0, 2000, seconds, 0);
    sayOnDemand(WorkoutMode::Distance, 5000, 2000, seconds, 0.4);
    // The wording can hang on the time run as well as on the time that is spoken.
    for (const double other : {600.0, 601.0, 660.0}) {
      // Leaves exactly `seconds` to go, and the next line puts the runner `seconds` beyond the
      // goal. With 60 and 600 the goals are 660 and 540. The progress is given as a fixed value,
      // not worked out from the times.
      sayOnDemand(WorkoutMode::Time, other + seconds, 2000, other, 0.75);
      sayOnDemand(WorkoutMode::Time, other - seconds, 2000, other, 2);
    }
  }

  void sayOnDemand(WorkoutMode mode, double goal, double meters, double seconds, double progress) {
    run_.workoutMode = mode;
    run_.workoutGoal = goal;
    run_.currentMeters = meters;
    run_.currentSeconds = seconds;
    run_.currentProgress = progress;
    add(conversion_->wordsForOnDemandSummaryWithPace(0));
    add(conversion_->wordsForOnDemandSummaryWithAveragePace(0));
  }

  // Empty parts are kept by `split`, so an empty phrase or a doubled space adds an empty token.
  void add(const QString& phrase) { add(phrase.split(u' ')); }

  void add(const voice::Words& words) {
    for (const QString& word : words) {
      tokens_.insert(word);
    }
  }

  // Declared before the conversion that is made with it, so it is constructed first and destroyed
  // last.
  voice::RunValues run_;
  std::unique_ptr<voice::VoiceConversion> conversion_;
  QSet<QString> tokens_;
};

}  // namespace

std::set<QString> sweepPhraseTokens(const QString& languageCode) {
  return Sweep(languageCode).tokens();
}

std::set<QString> promptTokens() {
  return {u"beginning_workout"_s,
          u"pausing_workout"_s,
          u"resuming_workout"_s,
          u"workout_completed"_s,
          u"almost_at_goal"_s,
          u"almost_at_goal_boostsong"_s,
          u"getting_close_time_record"_s,
          u"getting_close_time_record_boostsong"_s,
          u"getting_close_distance_record"_s,
          u"getting_close_distance_record_boostsong"_s};
}

}  // namespace velora::test
