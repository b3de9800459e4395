/*
 * Fills a database with made-up runs, checks which praise the manager chooses for the last one,
 * and plays praise clips on a silent output. What has been given already carries over from one
 * choice to the next, so the order of the checks within a test matters.
 */
#include <QFile>

#include "model/records/run_database.h"
#include "model/settings/settings_keys.h"
#include "platform/audio/audio_session.h"
#include "platform/calendar.h"
#include "support/platform/test_platform.h"
#include "voice/localized_asset_manager.h"
#include "voice/praise/vl_praise_manager.h"

namespace velora::voice {
namespace {

using model::Workout;
using enum PraiseType;

struct Praise : testing::Test {
  Praise() { LocalizedAssetManager::archiveDefaultLanguageAssets(); }

  /// At noon on that day of May 2012, of which the 6th and the 13th are Sundays. Too short to be encouraged by chance.
  static model::Ref<Workout> runOn(int day, double meters = 500, double seconds = 100) {
    // Creating the run is enough for the manager to find it. Callers keep a shared reference, so a
    // field changed later counts in the next choice.
    const auto run = Workout::create();
    run->date = platform::dateFromDateTime(QDateTime({2012, 5, day}, {12, 0}));
    run->distance = meters;
    run->duration = seconds;
    return run;
  }
  static std::optional<PraiseType> choice() {
    // Each call makes a new manager, so whatever keeps a praise from being repeated has to outlive
    // it.
    const auto praise = VLPraiseManager().praiseForLastRun();
    return praise ? std::optional(praise->type()) : std::nullopt;
  }

  // Members are built in this order, before the constructor's body runs; the database needs its
  // host first.
  test::TestPlatform platform;
  platform::AudioSession audio{platform::makeSilentOutput()};
  LocalizedAssetManager assets;
  model::RecordsHost host;
  model::RunDatabase database{host};
};

TEST_F(Praise, TheLongestBestOutranksTheRest) {
  EXPECT_EQ(choice(), std::nullopt);
  const auto run = runOn(15, 500, 149);
  run->fastest1KTime = 300;
  EXPECT_EQ(choice(), std::nullopt);
  run->duration = 150;
  EXPECT_EQ(choice(), LongestWorkout);
  // Times set in earlier rounds stay, so each round shows the longer distance winning over the
  // shorter ones.
  for (const auto& [key, type] :
       {std::pair{&Workout::fastest1MTime, BestMile}, std::pair{&Workout::fastest5KTime, Best5k},
        std::pair{&Workout::fastest10KTime, Best10k}, std::pair{&Workout::fastestHalfMarathonTime, BestHalfMarathon},
        std::pair{&Workout::fastestMarathonTime, BestMarathon}}) {
    *run.*key = 1000;
    EXPECT_EQ(choice(), type);
  }
  runOn(30)->fastest5KTime = 1001;
  EXPECT_EQ(choice(), std::nullopt);
}

TEST_F(Praise, RewardsOneMilestoneARunInTheRunnersUnit) {
  platform::UserDefaults::standard().set(model::kUDDistanceUnits, 1);
  // With the 500 m run below this makes exactly 500 km, which is about 310 miles and so past 250
  // when the unit changes.
  const auto earlier = runOn(1, 499'500);
  runOn(30);
  EXPECT_EQ(choice(), Milestone500K);
  EXPECT_EQ(choice(), std::nullopt);
  platform::UserDefaults::standard().set(model::kUDDistanceUnits, 0);
  EXPECT_EQ(choice(), Milestone250Miles);
  // Now 1,300.5 km, about 808 miles: 500 and 750 are both passed, and each takes a choice of its
  // own.
  earlier->distance = 1'300'000;
  EXPECT_EQ(choice(), Milestone250MoreMiles);
  EXPECT_EQ(choice(), Milestone250MoreMiles);
  EXPECT_EQ(choice(), std::nullopt);
}

TEST_F(Praise, WeeksAndStreaksEachRestAfterTheirTurn) {
  // The week from Sunday the 13th holds three of these runs, the week before it only that of the
  // 12th. The last four days form the streak.
  for (const int day : {4, 5, 12, 13, 14, 15}) {
    runOn(day);
  }
  const VLPraiseManager manager;
  EXPECT_EQ(manager.thisWeekRunCount(), 3);
  EXPECT_EQ(manager.thisWeekTotalDistance(), 2000);
  EXPECT_EQ(manager.lastWeekRunCount(), 1);

  EXPECT_EQ(choice(), DoneMoreThisWeek);
  EXPECT_EQ(choice(), ThreeDaysInARow);
  EXPECT_EQ(choice(), RanMoreOften);
  EXPECT_EQ(choice(), std::nullopt);
  // Four days later the streak is praised again, but neither weekly praise returns.
  platform.loop.advance(4 * 86400);
  EXPECT_EQ(choice(), ThreeDaysInARow);
  EXPECT_EQ(choice(), std::nullopt);
}

TEST_F(Praise, EncouragesMostRunsOfAKilometer) {
  runOn(15, 1000);
  int encouraged = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    encouraged += VLPraiseManager().qualifyRandomEncouragement();
  }
  // At a chance of 0.6 the standard deviation is about 15, so 60 leaves room for nearly four.
  EXPECT_NEAR(encouraged, 600, 60);
}

TEST_F(Praise, EveryTypeHasAClipThatIsFoundAgain) {
  const auto run = runOn(15);
  for (int number = 1; number <= 15; ++number) {
    const auto type = static_cast<PraiseType>(number);
    const VLPraise praise(type, run);
    EXPECT_TRUE(QFile::exists(praise.filepath())) << number;
    EXPECT_EQ(praise.talent().isEmpty(), type == RandomEncouragement) << number;
    EXPECT_EQ(VLPraise(type, praise.talent(), run).filepath(), praise.filepath());
  }
}

TEST_F(Praise, GoesOnFromAPauseAndLeavesTheMusicAloneWhenSilent) {
  VLPraise praise(Best5k, runOn(15));
  int stops = 0;
  const auto secondsToEnd = [&] {
    const platform::Date start = platform::Date::now();
    EXPECT_TRUE(praise.playWithDelegate([&] { ++stops; }));
    EXPECT_TRUE(audio.isActive());
    platform.loop.advanceUntil([&] { return !praise.isPlaying(); });
    return platform::Date::now() - start;
  };
  const double whole = secondsToEnd();
  praise.play();
  platform.loop.advance(1);
  praise.pause();
  EXPECT_FALSE(audio.isActive());
  // One second was played before the pause, so only the rest remains. The pause itself must not
  // count as a stop.
  EXPECT_NEAR(secondsToEnd(), whole - 1, 0.1);
  EXPECT_EQ(stops, 2);

  EXPECT_FALSE(VLPraise(Best5k, QStringLiteral("Nobody"), runOn(16)).play());
  EXPECT_FALSE(audio.isActive());
}

}  // namespace
}  // namespace velora::voice
