/*
 * Checks what Workout finds, sums, judges, deletes, writes to disk and sends to the server. The
 * fixture's run() makes a record from a service id, metres and seconds: 0 marks a run without a
 * server id, -1 a placeholder and a positive number a synced run. Each test sets the further
 * fields it needs, then asks Workout's static functions or the record itself for the outcome.
 */
#include "net/xml/xml_element.h"
#include "platform/files.h"
#include "tests/model/records/records_fixture.h"

namespace velora::model {
namespace {

using Workouts = RecordsFixture;
using testing::ElementsAre;

TEST_F(Workouts, RecordsAndTotalsLeaveOutPlaceholders) {
  const auto far = run(7, 9000, 2000), slow = run(0, 3000, 4000), placeholder = run(-1, 99999, 99999);
  slow->date = far->date() + 1;
  placeholder->date = far->date() + 2;
  // A time of 0 means that none was recorded, so the run with 400 s is the fastest, not this one.
  far->fastest1KTime = 0;
  slow->fastest1KTime = 400;
  far->calories = 600;

  EXPECT_EQ(Workout::count(), 2u);
  EXPECT_EQ(Workout::lastWorkout(), slow);
  EXPECT_EQ(Workout::longestWorkout(), slow);
  EXPECT_EQ(Workout::farthestWorkout(), far);
  EXPECT_EQ(Workout::workoutWithFastest(VLFastestDistance::OneK), slow);
  EXPECT_FALSE(Workout::workoutWithFastest(VLFastestDistance::Marathon));
  // With true both runs are summed, 9000 + 3000 m. With false only the run with id 0 counts, which
  // gives its 4000 s.
  EXPECT_EQ(Workout::statsForWorkoutsSynced(true).distance, 12000);
  EXPECT_EQ(Workout::statsForWorkoutsSynced(true).calories, 600);
  EXPECT_EQ(Workout::statsForWorkoutsSynced(false).duration, 4000);
  EXPECT_EQ(Workout::newWorkoutWithID(7), far);
  // The start date itself is included, while the later records with ids 0 and -1 have no server id
  // to give.
  EXPECT_THAT(Workout::serviceIdsOfAllSyncedWorkoutsStartingFromDate(far->date()), ElementsAre(7));
}

TEST_F(Workouts, EachRemovalTakesOnlyItsOwn) {
  const auto twelveMeters = run(0, 12, 100), blink = run(5, 500, 0.5), placeholder = run(-1, 0, 0);
  const auto unsynced = run(0), listed = run(8), synced = run(9);
  SocialCheer::create()->workout = listed;

  use(VLDistanceUnits::Kilometers);
  Workout::removeInvalidWorkouts();
  EXPECT_THAT(Workout::fetch(), ElementsAre(twelveMeters, placeholder, unsynced, listed, synced));
  // 12 m is 0.012 km but about 0.0075 miles, so the same run is kept under the first unit and
  // removed under the second.
  use(VLDistanceUnits::Miles);
  Workout::removeInvalidWorkouts();
  Workout::removeDummyWorkouts();
  // An id of 0 in the list must not take the unsynced run. 8 takes its run and the cheer linked to
  // it, and 77 matches no record.
  Workout::deleteWorkoutsWithServiceIds({0, 8, 77});
  EXPECT_THAT(Workout::fetch(), ElementsAre(unsynced, synced));
  EXPECT_EQ(SocialCheer::countWhere(), 0u);
  Workout::removeSyncedWorkouts();
  EXPECT_THAT(Workout::fetch(), ElementsAre(unsynced));
  Workout::removeAllWorkouts();
  EXPECT_EQ(Workout::countWhere(), 0u);
  EXPECT_EQ(host.historyClears, 4);
}

TEST_F(Workouts, JudgesEachKindOfChallenge) {
  using enum VLDoMoreMode;
  using enum VLDoMoreBeatMode;
  // Farther, Longer and Faster accept a tie, but a mile of 450 s beats 451 and not 450. At 5000 m
  // in 1500 s, 4000 m take 1200 s; 6000 m fail whatever the time, since the run was shorter. Goals
  // a mode has no use for are ignored, such as 9e9 m for LongestRun.
  const struct {
    VLDoMoreMode mode;
    VLDoMoreBeatMode record;
    double goalMeters, goalSec;
    bool accomplished;
  } cases[] = {
      {Farther, {}, 5000, 0, true},
      {Farther, {}, 5001, 0, false},
      {Longer, {}, 0, 1500, true},
      {Longer, {}, 0, 1501, false},
      {Faster, {}, 4000, 1200, true},
      {Faster, {}, 4000, 1199, false},
      {Faster, {}, 6000, 9000, false},
      {BeatRun, LongestRun, 9e9, 900, true},
      {BeatRun, FarthestRun, 5001, 0, false},
      {BeatRun, Fastest1Mile, 0, 451, true},
      {BeatRun, Fastest1Mile, 0, 450, false},
      {BeatRun, Fastest10K, 0, 9e9, false},
      {BeatRun, LastRun, 0, 0, false},
  };
  const auto done = run(0, 5000, 1500);
  done->workoutMode = VLWorkoutMode::ChallengeMe;
  done->averageSpeed = 5000.0 / 1500;
  done->fastest1MTime = 450;
  for (const auto& c : cases) {
    done->doMoreMode = c.mode;
    done->beatRecordMode = c.record;
    done->goalDistance = c.goalMeters;
    done->goalTime = c.goalSec;
    EXPECT_EQ(done->challengeAccomplished(), c.accomplished) << "case " << &c - cases;
  }
  // With no distance there is nothing to divide by, so the pace is 0 rather than infinite.
  EXPECT_EQ(run(0, 0, 10)->averagePace(), 0);
}

TEST_F(Workouts, ItsDescriptionKeepsEveryDigit) {
  const auto described = run(12, 5012.345, 1500.5);
  described->date = platform::Date::since1970(1335832200);
  EXPECT_EQ(described->description(),
            u"<Workout::date: 2012-05-01 00:30:00 +0000; serviceID: 12; distance: 5012.345; duration: 1500.5"_s);
}

TEST_F(Workouts, WritesTheTagsDocumentWhateverTheNoteHolds) {
  const auto tagged = run(42);
  tagged->tagEmotion = TagEmotion::SoSo;
  tagged->tagTerrain = TagTerrain::NotSet;
  ASSERT_TRUE(tagged->generateXMLForTags());
  EXPECT_EQ(*platform::readFile(Workout::tagsXMLPath()),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<veloraService><note id=\"42\"><name/><description>"
            "<![CDATA[]]></description></note><howFelt>2</howFelt><weather>(null)</weather><terrain>0</terrain>"
            "<intensity/><activity/><userDefinedAct/></veloraService>\n");

  // The note holds the mark that ends a CDATA section and a character outside ISO-8859-1. It is
  // therefore read back through the parser instead of being compared byte for byte.
  tagged->notes = u"]]><x> & 雨"_s;
  ASSERT_TRUE(tagged->generateXMLForTags());
  EXPECT_EQ(net::parseXml(*platform::readFile(Workout::tagsXMLPath())).value().textOf(u"description"_s),
            tagged->notes());
}

TEST_F(Workouts, AsksTheServerToDeleteARun) {
  // An id above 2147483647 shows that it is not cut to 32 bits on its way into the body.
  Workout::deleteWorkoutFromServer(3'000'000'000);
  online.platform.loop.advance(0);
  const auto requests = online.standin.server.received("/velora/velora/v2/services/app/remove_run_pin.jsp");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("pin"), "the-pin");
  EXPECT_EQ(requests[0].body, "id=3000000000");
}

}  // namespace
}  // namespace velora::model
