/*
 * Builds the spoken triggers for a workout's goal and intervals and checks where they fall and
 * what they say. Most tests go through one helper, which configures the engine and then fills a
 * distance list and a time list; the others check the choice of language and the phrases made on
 * demand.
 */
#include "voice/voice_over_engine.h"

#include "support/platform/test_platform.h"

namespace velora::voice {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<double> points(const TriggerList& triggers) {
  std::vector<double> result;
  for (const auto& trigger : triggers) {
    result.push_back(trigger.triggerPoint);
  }
  return result;
}

class VoiceOverEngineTest : public testing::Test {
protected:
  void build(WorkoutMode mode, double goal, double distanceInterval, double durationInterval) {
    constexpr auto kUnits = model::VLDistanceUnits::Kilometers;
    engine.configureWithWorkoutMode(mode, goal, distanceInterval, durationInterval, kUnits, kUnits);
    // Emptied so that a test which builds twice sees only the triggers of its latest build.
    byDistance.clear();
    byTime.clear();
    engine.buildInitialDistanceTriggers(byDistance, byTime);
  }

  VoiceOverEngine engine;
  TriggerList byDistance;
  TriggerList byTime;
};

TEST_F(VoiceOverEngineTest, ALanguageWithoutABuilderIsSpokenInEnglish) {
  EXPECT_TRUE(engine.setActiveLanguage(u"fr_CA"_s));
  EXPECT_EQ(engine.getActiveLanguage(), u"fr"_s);
  EXPECT_TRUE(engine.setActiveLanguage(u"zh-Hans"_s));

  // Registering a code does not give it a builder, so pt_BR below still falls back to English. The
  // result is false for en-GB too, although English is then active.
  EXPECT_TRUE(engine.registerLanguage(u"pt"_s));
  EXPECT_FALSE(engine.registerLanguage(u"pt"_s));
  for (const QString& code : {u"pt_BR"_s, u"en-GB"_s, QString()}) {
    EXPECT_FALSE(engine.setActiveLanguage(code));
    EXPECT_EQ(engine.getActiveLanguage(), u"en"_s);
  }
}

TEST_F(VoiceOverEngineTest, OnlyTheOnDemandPhraseChangesTheCurrentValues) {
  build(WorkoutMode::Basic, 0, 0, 0);
  // 2000 m in 600 s is 3.33 m/s, or 300 s for a kilometer: the pace of five. The summary's 3000 m
  // and 900 s must not replace these values.
  EXPECT_EQ(engine.stringForOnDemandTriggerWithAveragePace(2000, 600, 2000.0 / 600),
            u"ten minutes completed distance two kilometers average_pace five per_kilometer"_s);
  engine.stringForWorkoutSummaryWithDistance(3000, 900);
  EXPECT_EQ(engine.stringForOndemandConfiguration(), u"current distance: 2.00 km || duration: 10.00 min"_s);
}

TEST_F(VoiceOverEngineTest, ADistanceGoalCountsUpThenDownThenBeyond) {
  build(WorkoutMode::Distance, 5000, 1000, 0);
  // Half of the goal, 2500, joins the multiples of 1000, and one interval follows the goal. ASSERT
  // stops the test here if the list is shorter, before it is indexed.
  ASSERT_THAT(points(byDistance), ElementsAre(1000, 2000, 2500, 3000, 4000, 5000, 6000));
  EXPECT_THAT(byTime, IsEmpty());
  EXPECT_EQ(byDistance[1].voiceoverString, u"two kilometers completed"_s);
  EXPECT_TRUE(byDistance[2].goalBased);
  EXPECT_EQ(byDistance[3].voiceoverString, u"two kilometers to_go"_s);
  EXPECT_EQ(byDistance[5].voiceoverString, u"congratulations youve_reached_your_goal_of five kilometers"_s);

  engine.buildAdditionalTriggerForDistanceTriggers(byDistance);
  EXPECT_EQ(byDistance.back().voiceoverString, u"seven kilometers completed two kilometers beyond_your_goal"_s);
}

TEST_F(VoiceOverEngineTest, IntervalsGiveWayToTheGoalAndItsHalf) {
  build(WorkoutMode::Distance, 4004, 1000, 0);
  // 2000 and 4000 are dropped for lying 2 m and 4 m from the halfway point and the goal.
  EXPECT_THAT(points(byDistance), ElementsAre(1000, 2002, 3000, 4004, 5000));

  build(WorkoutMode::Time, 1800, 0, 300);
  ASSERT_THAT(points(byTime), ElementsAre(300, 600, 900, 1200, 1500, 1800, 2100));
  // The interval at 900 s coincides with half of 1800, and one trigger with the halfway phrase
  // stands for both.
  EXPECT_EQ(byTime[2].voiceoverString, u"halfway_point fifteen minutes remaining"_s);
  EXPECT_EQ(byTime[3].voiceoverString, u"ten minutes remaining"_s);
}

TEST_F(VoiceOverEngineTest, WithoutAGoalTriggersReachJustPastAShortRun) {
  build(WorkoutMode::Basic, 0, 1609.344, 300);
  EXPECT_EQ(byDistance.size(), 4);
  EXPECT_THAT(points(byTime), ElementsAre(300, 600, 900, 1200));
}

TEST_F(VoiceOverEngineTest, AReopenedRunGetsOnlyWhatLiesAhead) {
  // Set before building, since the position decides what is left out. At 7300 m the goal of 5000
  // and its half are behind; with a goal of 10000 only the half is.
  engine.setCurrentMeters(7300);
  build(WorkoutMode::Distance, 5000, 1000, 0);
  EXPECT_THAT(points(byDistance), ElementsAre(8000, 9000));
  build(WorkoutMode::Distance, 10000, 0, 0);
  EXPECT_THAT(points(byDistance), ElementsAre(10000));
}

TEST_F(VoiceOverEngineTest, AbsurdSettingsGiveABoundedList) {
  // A trigger every 1000 m up to this goal would make 1e12 of them. The tiny time interval gives
  // none at all.
  build(WorkoutMode::Distance, 1e15, 1000, 1e-9);
  EXPECT_LT(byDistance.size(), 20000);
  EXPECT_THAT(byTime, IsEmpty());
}

}  // namespace
}  // namespace velora::voice
