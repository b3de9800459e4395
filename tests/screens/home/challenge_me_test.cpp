/*
 * Checks the goals that Challenge Me proposes and what accepting one leaves in the settings. The
 * range functions are compared with a table of numbers first; the other tests add runs, open a
 * kind of challenge and read the resulting goal through the model's functions. Runs are added
 * before open(), because that launches the app.
 */
#include "home_test.h"
#include "model/settings/goals.h"
#include "screens/home/challenge_me_goals.h"
#include "screens/routes.h"

namespace velora::test {
namespace {

using screens::GoalRange;
using testing::IsSupersetOf;

class ChallengeMeTest : public HomeTest {
protected:
  void open(const QString& kind) {
    launch();
    tap(u"Challenge Me"_s);
    tap(kind);
  }
};

// Each GoalRange lists reference, minimum, proposal and maximum. The limits give way to a far-off
// reference: after 160 km the proposal is 168, five percent more, and the usual maximum of 100
// rises to 168 with it.
TEST_F(ChallengeMeTest, ProposesALittleMoreWithinLimitsThatNeverCross) {
  const std::pair<GoalRange, GoalRange> cases[] = {
      {screens::fartherGoalRange(5000), {5, 5.01, 5.25, 100}},
      {screens::fartherGoalRange(5), {0.01, 0.02, 0.03, 100}},
      {screens::fartherGoalRange(160000), {160, 160.01, 168, 168}},
      {screens::longerGoalRange(1819.2), {1820, 1920, 1920, 43140}},
      {screens::longerGoalRange(3600), {3600, 3720, 3780, 43140}},
      {screens::longerGoalRange(86400), {86400, 86520, 90720, 90720}},
      {screens::fasterGoalRange(3), {5.5556, 1, 5.291, 5.55}},
      {screens::fasterGoalRange(0), {16.6667, 1, 15.873, 16.65}},
      {screens::fasterGoalRange(20), {0.8333, 0.7937, 0.7937, 0.8325}},
  };
  for (const auto& [range, expected] : cases) {
    // Going through pointers to the members compares all four fields with one tolerance. Paces are
    // in minutes per kilometer: 3 m/s gives 1000 / 3 / 60 = 5.5556, and the proposal divides that
    // by 1.05.
    for (const auto field : {&GoalRange::reference, &GoalRange::minimum, &GoalRange::proposal, &GoalRange::maximum}) {
      EXPECT_NEAR(range.*field, expected.*field, 1e-3) << "after " << expected.reference;
    }
  }
}

TEST_F(ChallengeMeTest, FartherIsNeverShorterThanTheLastRun) {
  addRun(5030, 1500);
  open(u"Farther"_s);
  EXPECT_TRUE(shows(u"Your last run was 5.03 km"_s));
  shot(u"challenge_farther"_s);
  // The proposal is about 5.28 km. Dragging the picker down by 180 lowers it to 5.1, which still
  // lies above the last run.
  drag({205, 290}, {205, 470});
  tap(u"Accept"_s);
  EXPECT_THAT(texts(), IsSupersetOf({u"Run Setup"_s, u"Challenge Me"_s, u"Farther"_s}));
  EXPECT_TRUE(model::currentRunHasDistanceGoal());
  EXPECT_NEAR(model::currentGoalDistanceInMeters(), 5100, 0.01);
  // The goal is also kept as a factor of the last run, here 5.1 / 5.03, about 1.014.
  EXPECT_NEAR(defaults().real(model::kUDDoMoreFactor), 5.1 / 5.03, 1e-5);
}

TEST_F(ChallengeMeTest, AFasterPaceGivesAShorterTimeOverTheSameDistance) {
  addRun(5000, 1575);
  open(u"Faster"_s);
  shot(u"challenge_faster"_s);
  tap(u"Accept"_s);
  shot(u"setup_faster"_s);
  EXPECT_EQ(model::currentDoMoreMode(), model::VLDoMoreMode::Faster);
  EXPECT_EQ(model::currentGoalDistanceInMeters(), 5000);
  // 1575 s over 5 km is 5.25 minutes per kilometer. Divided by 1.05 that makes 5 minutes, so the
  // same distance takes 1500 s.
  EXPECT_NEAR(model::currentGoalDurationInSeconds(), 1500, 0.01);

  back();
  shot(u"challenge_me"_s);
  tap(u"Faster"_s);
  drag({115, 350}, {115, 395});
  tap(u"Accept"_s);
  // One minute less per kilometer, 4 instead of 5, gives 5 * 240 = 1200 s.
  EXPECT_NEAR(model::currentGoalDurationInSeconds(), 1200, 0.01);
}

TEST_F(ChallengeMeTest, LongerStoresNothingUntilAccepted) {
  addRun(5000, 1820);
  open(u"Longer"_s);
  shot(u"challenge_longer"_s);
  tap(u"Back"_s);
  // Looking at a proposal and going back must leave the settings without a goal.
  EXPECT_FALSE(model::currentRunHasGoal());
  tap(u"Longer"_s);
  tap(u"Accept"_s);
  EXPECT_TRUE(model::currentRunHasTimeGoal());
  EXPECT_EQ(model::currentGoalDurationInSeconds(), 1920);
}

TEST_F(ChallengeMeTest, OffersTheRecordsThatThereAre) {
  const auto run = addRun(10509, 3300);
  run->fastest1KTime = 280;
  run->fastest1MTime = 470;
  run->fastest5KTime = 1510;
  run->fastest10KTime = 3120;
  // This run is shorter but lasts longer, 3700 s or 1:01:40, so the farthest and the longest run
  // are two different ones.
  addRun(4000, 3700);
  EXPECT_EQ(screens::recordGoals().size(), 6U);
  open(u"Beat a Record"_s);
  EXPECT_THAT(texts(), IsSupersetOf({u"10.5 km"_s, u"1:01:40"_s}));
  shot(u"challenge_records"_s);

  const std::tuple<QString, double, double> goals[] = {
      {u"Farthest Run"_s, 10509, 0}, {u"Longest Run"_s, 0, 3700}, {u"Fastest 5K"_s, 5000, 1510}};
  // A record for distance sets no time, and one for time no distance. Taken in a row, the exact
  // zeros also prove that each choice clears what the one before it had set.
  for (const auto& [record, meters, seconds] : goals) {
    tap(record);
    EXPECT_TRUE(shows(u"Beat your "_s + record));
    EXPECT_EQ(model::currentGoalDistanceInMeters(), meters);
    EXPECT_EQ(model::currentGoalDurationInSeconds(), seconds);
    back();
  }
  shot(u"challenge_records_end"_s);
  screens::Routes::shared().popChallengeMe();
  settle();
  EXPECT_TRUE(shows(u"Start a New Run"_s));
}

TEST_F(ChallengeMeTest, AReminderLeadsToItsSetUp) {
  addRun(5000, 1500);
  // The trigger lies a minute in the past, so the reminder is due at launch. Its stored settings
  // become the set-up: 2400 s is shown as 40 min.
  defaults().set(model::kUDReminderTriggerDate, platform::Date::now() + -60.0);
  defaults().set(model::kUDReminderOriginalDate, platform::Date::now() + -86400.0 * 7);
  defaults().set(model::kUDReminderSettings,
                 platform::Dictionary{
                     {model::kUDWorkoutMode, 3}, {model::kUDDoMoreMode, 2}, {model::kUDDoMoreLongerSeconds, 2400}});
  launch();
  tap(u"Run it"_s);
  EXPECT_THAT(texts(), IsSupersetOf({u"Run Setup"_s, u"Longer"_s, u"40 min"_s}));
  back();
  EXPECT_TRUE(shows(u"Or go for the gold"_s));
}

}  // namespace
}  // namespace velora::test
