#pragma once

#include <optional>

#include "model/records/workout.h"
#include "voice/praise/vl_praise.h"

namespace velora::voice {

/// Chooses the congratulation that suits the run just stored. Make one for each choice.
///
///     praise_ = VLPraiseManager().praiseForLastRun();
class VLPraiseManager {
public:
  /// Null when the run earns none. Ask once a run: milestones and streaks are marked in the settings as rewarded.
  std::unique_ptr<VLPraise> praiseForLastRun() const;

  /// Null without runs; the windows below are then empty.
  const model::Ref<model::Workout>& lastWorkout() const { return lastWorkout_; }
  static model::Ref<model::Workout> longestWorkout();

  // Counted back from the last run, with both ends included. Distances are in meters. This week's runs count from
  // Sunday, its distance from the Saturday before; last week is from Saturday to Saturday.
  int thisWeekRunCount() const;
  int lastWeekRunCount() const;
  int yesterdayRunCount() const;
  int twoDaysAgoRunCount() const;
  double thisWeekTotalDistance() const;
  double lastWeekTotalDistance() const;
  static double totalDistance();

  /// How many such steps the total holds, when one of them is still to be rewarded; otherwise -1. Rewards one.
  static int milestone500K();
  static int milestone250M();

  bool bestMarathon() const { return holdsFastest(model::VLFastestDistance::Marathon); }
  bool bestHalfMarathon() const { return holdsFastest(model::VLFastestDistance::HalfMarathon); }
  bool best10k() const { return holdsFastest(model::VLFastestDistance::TenK); }
  bool best5k() const { return holdsFastest(model::VLFastestDistance::FiveK); }
  bool bestMile() const { return holdsFastest(model::VLFastestDistance::OneMile); }
  bool isLongestWorkout() const;

  /// Each of these three, having passed, fails for some days.
  bool doneMoreThisWeek() const;
  bool threeDaysInARow() const;
  bool ranMoreOften() const;
  bool qualifyRandomEncouragement() const;

private:
  std::optional<PraiseType> typeForLastRun() const;
  bool holdsFastest(model::VLFastestDistance length) const;
  int lastRunWeekday() const;
  /// From the start of the day that many days before the last run, to the start of another such day or to the run.
  model::Predicate<model::Workout> window(int fromDaysBefore, std::optional<int> toDaysBefore = {}) const;
  model::Predicate<model::Workout> lastWeek() const;

  model::Ref<model::Workout> lastWorkout_ = model::Workout::lastWorkout();
};

}  // namespace velora::voice
