/*
 * Decides which single praise the newest run deserves by querying the stored workouts. Milestones
 * come first, then a ranked list of tests of which the first to pass wins, and the chosen type
 * becomes a VLPraise. The weekly and streak tests compare runs inside date windows counted back
 * from the last run. Milestones and those tests write to the user defaults as they succeed, so a
 * second call can answer differently.
 */
#include "voice/praise/vl_praise_manager.h"

#include "model/format/date_math.h"
#include "model/settings/settings.h"
#include "model/settings/units.h"
#include "platform/random_source.h"

namespace velora::voice {
namespace {

using model::Workout;
using platform::UserDefaults;

constexpr double kMetricMilestoneMeters = 500'000;
// 250 miles of 1609.344 m each.
constexpr double kImperialMilestoneMeters = 402'336;
// Below these, a run is too slight to be called the longest, or to be cheered for nothing in particular.
constexpr double kMinLongestRunSec = 150;
constexpr double kMinEncouragedMeters = 1000;
constexpr int kEncouragementPercent = 60;
constexpr int kDaysPerWeek = 7;
constexpr int kStreakDays = 3;

/// One step a run, so that a long history pulled from the service is celebrated over several runs.
int rewardMilestone(platform::DefaultsKey key, double stepMeters) {
  // With 1,200,000 m in total, nothing rewarded and steps of 500,000, the first call stores
  // 500,000 and returns 2, the steps in the total. A second call stores 1,000,000 and returns 2
  // again; a third finds only 200,000 m unrewarded and returns -1.
  const double total = VLPraiseManager::totalDistance();
  const double rewarded = UserDefaults::standard().real(key);
  if (total - rewarded < stepMeters) {
    return -1;
  }
  UserDefaults::standard().set(key, rewarded + stepMeters);
  return model::truncatedToInt(total / stepMeters);
}

std::optional<PraiseType> milestoneType() {
  // Any stored choice but miles counts as kilometers, whatever the screens make of it.
  const bool metric =
      UserDefaults::standard().integer(model::kUDDistanceUnits) != static_cast<int>(model::VLDistanceUnits::Miles);
  // Only the milestone of the chosen unit is asked for, since asking marks a step as rewarded.
  // Each unit has its own key.
  const int steps = metric ? VLPraiseManager::milestone500K() : VLPraiseManager::milestone250M();
  if (steps < 1) {
    return std::nullopt;
  }
  if (steps == 1) {
    return metric ? PraiseType::Milestone500K : PraiseType::Milestone250Miles;
  }
  return metric ? PraiseType::Milestone500MoreK : PraiseType::Milestone250MoreMiles;
}

/// Whether a praise that was `earned` may be given, which the key then remembers for that many days.
bool giveAtMostEvery(int days, platform::DefaultsKey key, bool earned) {
  const std::optional<platform::Date> given = UserDefaults::standard().date(key);
  // With 7 days, a praise given 5 days ago refuses another and one given 8 days ago does not. An
  // unearned praise leaves the stored date alone, so it cannot prolong the wait.
  if (!earned || (given && model::dateBySubtractingDays(platform::Date::now(), days) <= *given)) {
    return false;
  }
  UserDefaults::standard().set(key, platform::Date::now());
  return true;
}

int countRuns(model::Predicate<Workout> where) {
  return static_cast<int>(Workout::countWhere(std::move(where)));
}

}  // namespace

std::unique_ptr<VLPraise> VLPraiseManager::praiseForLastRun() const {
  // Without a run nothing is asked, so no milestone is marked for a praise that could not be
  // given.
  const std::optional<PraiseType> type = lastWorkout_ ? typeForLastRun() : std::nullopt;
  return type ? VLPraise::praiseWithType(*type, lastWorkout_) : nullptr;
}

std::optional<PraiseType> VLPraiseManager::typeForLastRun() const {
  if (const std::optional<PraiseType> milestone = milestoneType()) {
    return milestone;
  }
  using Test = bool (VLPraiseManager::*)() const;
  constexpr std::pair<Test, PraiseType> kTestsByRank[] = {
      {&VLPraiseManager::bestMarathon, PraiseType::BestMarathon},
      {&VLPraiseManager::bestHalfMarathon, PraiseType::BestHalfMarathon},
      {&VLPraiseManager::best10k, PraiseType::Best10k},
      {&VLPraiseManager::best5k, PraiseType::Best5k},
      {&VLPraiseManager::bestMile, PraiseType::BestMile},
      {&VLPraiseManager::isLongestWorkout, PraiseType::LongestWorkout},
      {&VLPraiseManager::doneMoreThisWeek, PraiseType::DoneMoreThisWeek},
      {&VLPraiseManager::threeDaysInARow, PraiseType::ThreeDaysInARow},
      {&VLPraiseManager::ranMoreOften, PraiseType::RanMoreOften},
      {&VLPraiseManager::qualifyRandomEncouragement, PraiseType::RandomEncouragement},
  };
  // Stopping at the first pass matters: the tests further down are not run, so their waiting days
  // are not used up by a praise that is not given.
  for (const auto& [passes, type] : kTestsByRank) {
    if ((this->*passes)()) {
      return type;
    }
  }
  return std::nullopt;
}

model::Ref<Workout> VLPraiseManager::longestWorkout() {
  // Longest means time, not distance.
  return Workout::first({}, model::descending(&Workout::duration));
}

int VLPraiseManager::lastRunWeekday() const {
  return lastWorkout_ ? model::weekday(lastWorkout_->date()) : 1;
}

model::Predicate<Workout> VLPraiseManager::window(int fromDaysBefore, std::optional<int> toDaysBefore) const {
  if (!lastWorkout_) {
    return [](const Workout& /*run*/) { return false; };
  }
  // For a last run on Wednesday at 18:00, window(2, 1) spans Monday 00:00 to Tuesday 00:00, and
  // window(2) goes from Monday 00:00 to Wednesday 18:00, the run itself included.
  const platform::Date day = model::dateAtStartOfDay(lastWorkout_->date());
  const platform::Date from = model::dateBySubtractingDays(day, fromDaysBefore);
  const platform::Date to = toDaysBefore ? model::dateBySubtractingDays(day, *toDaysBefore) : lastWorkout_->date();
  return [from, to](const Workout& run) { return run.date >= from && run.date <= to; };
}

model::Predicate<Workout> VLPraiseManager::lastWeek() const {
  // Sunday is weekday 1. For a run on Wednesday, weekday 4, this reaches from 11 to 4 days back.
  return window(lastRunWeekday() + kDaysPerWeek, lastRunWeekday());
}

int VLPraiseManager::thisWeekRunCount() const {
  return countRuns(window(lastRunWeekday() - 1));
}

int VLPraiseManager::lastWeekRunCount() const {
  return countRuns(lastWeek());
}

int VLPraiseManager::yesterdayRunCount() const {
  return countRuns(window(1, 0));
}

int VLPraiseManager::twoDaysAgoRunCount() const {
  return countRuns(window(2, 1));
}

double VLPraiseManager::thisWeekTotalDistance() const {
  return Workout::sum(&Workout::distance, window(lastRunWeekday()));
}

double VLPraiseManager::lastWeekTotalDistance() const {
  return Workout::sum(&Workout::distance, lastWeek());
}

double VLPraiseManager::totalDistance() {
  return Workout::sum(&Workout::distance);
}

int VLPraiseManager::milestone500K() {
  return rewardMilestone(model::kUDPraisesMilestoneMetersAchieved, kMetricMilestoneMeters);
}

int VLPraiseManager::milestone250M() {
  return rewardMilestone(model::kUDPraisesMilestoneMilesAchieved, kImperialMilestoneMeters);
}

bool VLPraiseManager::holdsFastest(model::VLFastestDistance length) const {
  return lastWorkout_ && lastWorkout_ == Workout::workoutWithFastest(length);
}

bool VLPraiseManager::isLongestWorkout() const {
  return lastWorkout_ && lastWorkout_ == longestWorkout() && lastWorkout_->duration >= kMinLongestRunSec;
}

bool VLPraiseManager::doneMoreThisWeek() const {
  const double before = lastWeekTotalDistance();
  // An empty week before gives nothing to beat, so it does not count as having done more.
  return giveAtMostEvery(kDaysPerWeek, model::kUDPraisesDoneMore, before > 0 && thisWeekTotalDistance() > before);
}

bool VLPraiseManager::threeDaysInARow() const {
  // The last run is itself the third day, so only the two days before it are looked up.
  return giveAtMostEvery(kStreakDays, model::kUDPraises3Days, yesterdayRunCount() > 0 && twoDaysAgoRunCount() > 0);
}

bool VLPraiseManager::ranMoreOften() const {
  const int before = lastWeekRunCount();
  return giveAtMostEvery(kDaysPerWeek, model::kUDPraisesMoreOften, before > 0 && thisWeekRunCount() > before);
}

bool VLPraiseManager::qualifyRandomEncouragement() const {
  // The draw comes last, so short runs take no random number, and it is made anew on each call.
  return lastWorkout_ && lastWorkout_->distance >= kMinEncouragedMeters &&
         platform::RandomSource::shared().below(100) < kEncouragementPercent;
}

}  // namespace velora::voice
