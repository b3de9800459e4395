/*
 * Turns a run's settings and position into the moments at which something is spoken. The loader
 * holds a language and a copy of the run, and its methods build short-lived Schedules for distance
 * or time, which do the arithmetic and ask VoiceConversion for the words. loadTriggersForDistance
 * collects the interval triggers, adds those at the goal and its half, and sorts last. The
 * loadAnother methods extend a list from its last entry, so they rely on that order.
 */
#include "voice/voice_over_trigger_loader.h"

#include <algorithm>
#include <cmath>

#include "voice/phrases/languages.h"

namespace velora::voice {

namespace {

// Without a goal, triggers are built for a short run, and then added one at a time.
constexpr double kDistanceHorizonMeters = 5000;
constexpr double kTimeHorizonSeconds = 900;

// A report this close to the goal or its half would say the same again.
constexpr double kNearMeters = 5;

// Far more than any run needs. It keeps an absurd goal or interval in the settings from filling the memory.
constexpr int kMaxIntervalsAhead = 10000;

/// The triggers of one of the two measures of a run: `WorkoutMode::Distance` or `WorkoutMode::Time`.
class Schedule {
public:
  // The goal counts only for the measure the run is set to. With a 5000 m goal, the time schedule
  // has no goal and falls back to the short-run horizon.
  Schedule(WorkoutMode measure, const QString& languageCode, const RunValues& run)
      : conversion_(makeVoiceConversion(languageCode, run)),
        byDistance_(measure == WorkoutMode::Distance),
        hasGoal_(run.workoutMode == measure),
        goal_(run.workoutGoal),
        interval_(byDistance_ ? run.distanceInterval : run.durationInterval),
        current_(byDistance_ ? run.currentMeters : run.currentSeconds) {}

  TriggerList intervalTriggers() const {
    TriggerList triggers;
    if (!hasInterval()) {
      return triggers;
    }
    // Starts at the last interval point reached, which the loop then drops. At 2300 m with 1000 m
    // intervals and no goal, passed is 2, and 3000, 4000, 5000 and 6000 are kept.
    const double passed = std::max(0.0, std::floor(current_ / interval_));
    for (int ahead = 0; ahead < kMaxIntervalsAhead; ++ahead) {
      const double point = (passed + ahead) * interval_;
      if (point > limit()) {
        break;
      }
      if (point > 0 && point > current_ && !coveredByGoalTrigger(point)) {
        triggers.push_back({point, intervalPhrase(point)});
      }
    }
    return triggers;
  }

  // Appends the goal before its half, so the list needs sorting afterwards. A mark already reached
  // adds nothing.
  void addGoalTriggers(TriggerList& triggers) const {
    if (hasGoal_ && goal_ > current_) {
      triggers.push_back({goal_, goalPhrase(), true});
    }
    if (hasGoal_ && goal_ / 2 > current_) {
      triggers.push_back({goal_ / 2, phrase(goal_ / 2, WorkoutProgress::Halfway), true});
    }
  }

  void addAnother(TriggerList& triggers) const {
    if (!hasInterval() || triggers.empty()) {
      return;
    }
    const double point = triggers.back().triggerPoint + interval_;
    triggers.push_back({point, completedPhrase(point)});
  }

private:
  // An interval below 1 counts as none. This also keeps the divisor in limit() from truncating to
  // zero.
  bool hasInterval() const { return std::isfinite(interval_) && interval_ >= 1; }

  double limit() const {
    const double shortRun = byDistance_ ? kDistanceHorizonMeters : kTimeHorizonSeconds;
    const double horizon = hasGoal_ ? goal_ : shortRun;
    if (current_ <= horizon) {
      return horizon + interval_;
    }
    // Past the horizon, two further points stay in reach. At 7300 m with 1000 m intervals and no
    // goal this is 7300 - 300 + 2000 = 9000, which gives 8000 and 9000.
    return current_ - std::fmod(std::trunc(current_), std::trunc(interval_)) + 2 * interval_;
  }

  bool coveredByGoalTrigger(double point) const {
    // Seconds must match exactly, while meters may differ by less than kNearMeters: with a goal of
    // 5003 m, the point at 5000 m is left out.
    const auto isAt = [&](double mark) { return byDistance_ ? std::abs(point - mark) < kNearMeters : point == mark; };
    return hasGoal_ && (isAt(goal_) || isAt(goal_ / 2));
  }

  QString phrase(double amount, WorkoutProgress progress) const {
    return byDistance_ ? conversion_->voiceoverStringForDistanceWithMeters(amount, progress)
                       : conversion_->voiceoverStringForDurationWithSeconds(amount, progress);
  }

  QString goalPhrase() const {
    return byDistance_ ? conversion_->stringForDistanceGoalWithMeters(goal_)
                       : conversion_->stringForDurationGoalWithSeconds(goal_);
  }

  QString completedPhrase(double point) const {
    QString words = phrase(point, WorkoutProgress::Completed);
    if (hasGoal_ && point > goal_) {
      words += u' ' + phrase(point - goal_, WorkoutProgress::BeyondGoal);
    }
    return words;
  }

  QString intervalPhrase(double point) const {
    // With a 10000 m goal, 4000 says what is done, 7000 says 3000 to go, and 11000 says what is
    // done plus 1000 beyond the goal.
    const bool countingDown = hasGoal_ && point > goal_ / 2 && point < goal_;
    return countingDown ? phrase(goal_ - point, WorkoutProgress::ToGo) : completedPhrase(point);
  }

  std::unique_ptr<VoiceConversion> conversion_;
  // Must stay declared before interval_ and current_, because their initializers read it and
  // members are initialized in order of declaration.
  bool byDistance_;
  bool hasGoal_;
  double goal_;
  double interval_;
  double current_;
};

}  // namespace

VLVoiceOverTriggerLoader::VLVoiceOverTriggerLoader(QString languageCode, const RunValues& run)
    : languageCode_(std::move(languageCode)), run_(run) {}

void VLVoiceOverTriggerLoader::loadTriggersForDistance(TriggerList& distanceTriggers,
                                                       TriggerList& durationTriggers) const {
  std::ranges::move(userConfiguredIntervalForDistanceTriggers(), std::back_inserter(distanceTriggers));
  std::ranges::move(userConfiguredIntervalForTimeTriggers(), std::back_inserter(durationTriggers));
  addGoalBasedTriggers(distanceTriggers, durationTriggers);
  std::ranges::sort(distanceTriggers, {}, &VLVoiceOverTrigger::triggerPoint);
  std::ranges::sort(durationTriggers, {}, &VLVoiceOverTrigger::triggerPoint);
}

TriggerList VLVoiceOverTriggerLoader::userConfiguredIntervalForDistanceTriggers() const {
  return Schedule(WorkoutMode::Distance, languageCode_, run_).intervalTriggers();
}

TriggerList VLVoiceOverTriggerLoader::userConfiguredIntervalForTimeTriggers() const {
  return Schedule(WorkoutMode::Time, languageCode_, run_).intervalTriggers();
}

void VLVoiceOverTriggerLoader::addGoalBasedTriggers(TriggerList& distanceTriggers,
                                                    TriggerList& durationTriggers) const {
  Schedule(WorkoutMode::Distance, languageCode_, run_).addGoalTriggers(distanceTriggers);
  Schedule(WorkoutMode::Time, languageCode_, run_).addGoalTriggers(durationTriggers);
}

void VLVoiceOverTriggerLoader::loadAnotherDistanceTrigger(TriggerList& triggers) const {
  Schedule(WorkoutMode::Distance, languageCode_, run_).addAnother(triggers);
}

void VLVoiceOverTriggerLoader::loadAnotherDurationTrigger(TriggerList& triggers) const {
  Schedule(WorkoutMode::Time, languageCode_, run_).addAnother(triggers);
}

}  // namespace velora::voice
