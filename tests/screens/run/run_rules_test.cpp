/*
 * Checks the rules behind the run screen without playing a run: goals, report names, milestones,
 * announcements, phrase tokens and the colour of the signal. The cases stand in tables, and a loop
 * feeds each row to the function under test. Rules that depend on stored settings use RunTest and
 * write the settings before the call; the two that depend on their arguments alone are plain
 * tests.
 */
#include "screens/run/state/run_analytics.h"
#include "screens/run/state/run_announcements.h"
#include "screens/run/views/gps_icon_view.h"
#include "tests/screens/run/run_test.h"

namespace velora::test {
namespace {

using model::VLWorkoutMode;
using screens::Milestone;

using RunRulesTest = RunTest;

// Fills in the two figures the rules are tested with and leaves the rest at its default.
engine::ActivitySummary summaryOf(double meters, double sec) {
  engine::ActivitySummary summary;
  summary.distanceMeters = meters;
  summary.durationSec = sec;
  return summary;
}

TEST_F(RunRulesTest, EachKindOfRunHasItsGoalAndItsNameInTheReports) {
  set(model::kUDDoMoreFartherDistance, 3000.0);
  set(model::kUDDoMoreLongerSeconds, 900.0);
  // The first three are the stored settings, and the others the goal and name they have to give,
  // with 0 for no goal. Mode 3 draws on the two values stored above: {3, 1, 0} takes both 3000 m
  // and 900 s, while {3, 2, 0} takes the 900 s alone.
  const struct {
    int mode, doMore, beat;
    double meters, sec;
    const char* name;
  } cases[] = {
      {0, 0, 0, 0, 0, "basic"},
      {1, 0, 0, 5000, 0, "distance"},
      {2, 0, 0, 0, 1800, "time"},
      {3, 0, 0, 3000, 0, "challenge_farther"},
      {3, 1, 0, 3000, 900, "challenge_faster"},
      {3, 2, 0, 0, 900, "challenge_longer"},
      {3, 3, 1, 3000, 0, "challenge_beat_farthest"},
      {3, 3, 2, 0, 900, "challenge_beat_longest"},
      {3, 3, 6, 3000, 900, "challenge_beat_5K"},
      {5, 0, 0, 0, 0, "tag_time,"},
  };
  for (const auto& run : cases) {
    SCOPED_TRACE(run.name);
    set(model::kUDWorkoutMode, run.mode);
    set(model::kUDDoMoreMode, run.doMore);
    set(model::kUDBeatRunRow, run.beat);
    const auto goal = screens::RunGoal::fromSettings();
    EXPECT_EQ(goal.distanceMeters, run.meters);
    EXPECT_EQ(goal.durationSec, run.sec);
    EXPECT_EQ(screens::runSetupProperties(ui::Orientation::Portrait, nullptr)[4].toStdString(), run.name);
  }
}

TEST_F(RunRulesTest, TheReportsNameAStoredValueAsItStands) {
  set(model::kUDGlobalAudioFeedbackOn, true);
  const struct {
    int gender, units, voice;
    const char *genderName, *unitsName, *voiceName;
  } cases[] = {
      {0, 0, 1, "not_set", "miles", "male"},
      {2, 1, 2, "female", "km", "female"},
      {5, 3, 0, "male", "km", "male"},
  };
  // The last row holds values beyond the usual ones: gender 5 is reported as male, units 3 as km
  // and voice 0 as male.
  for (const auto& stored : cases) {
    set(model::kUDGender, stored.gender);
    set(model::kUDDistanceUnits, stored.units);
    set(model::kUDVoiceType, stored.voice);
    auto props = screens::runSetupProperties(ui::Orientation::Portrait, nullptr);
    EXPECT_EQ(props[25].toStdString(), stored.genderName);
    EXPECT_EQ(props[26].toStdString(), stored.unitsName);
    EXPECT_EQ(props[30].toStdString(), stored.voiceName);
  }
  for (const platform::DefaultsKey& key : {model::kUDWorkoutMode, model::kUDMusicMode, model::kUDRunMode}) {
    set(key, 9);
  }
  auto props = screens::runSetupProperties(ui::Orientation::Portrait, nullptr);
  // The sum is empty just when all three entries are, so a mode of 9 yields no name in any of
  // them.
  EXPECT_EQ(props[4] + props[5] + props[6], QString());
  set(model::kUDWorkoutMode, 3);
  set(model::kUDDoMoreMode, 7);
  EXPECT_EQ(screens::runSetupProperties(ui::Orientation::Portrait, nullptr)[4], QString());
}

TEST_F(RunRulesTest, AMilestoneIsWithinReachAboutAMinuteBeforeItAndEverAfter) {
  const screens::RunRecords records{.longestSec = 600, .farthestMeters = 2000};
  // The rows sit on both sides of the limits. The record of 2000 m comes within reach between 1798
  // and 1799 m, and that of 600 s at 545 s; when both are near, the time record wins. At 199 m
  // nothing is offered although 590 s have passed. In Distance mode 9000 s do not count as a time
  // record, and 6000 m are past the goal but still within reach.
  const struct {
    VLWorkoutMode mode;
    double meters, sec;
    std::optional<Milestone> expected;
  } cases[] = {
      {VLWorkoutMode::Basic, 199, 590, {}},
      {VLWorkoutMode::Basic, 1798, 544, {}},
      {VLWorkoutMode::Basic, 1799, 544, Milestone::DistanceRecord},
      {VLWorkoutMode::Basic, 1799, 545, Milestone::TimeRecord},
      {VLWorkoutMode::Distance, 4798, 9000, {}},
      {VLWorkoutMode::Distance, 6000, 10, Milestone::Goal},
      {VLWorkoutMode::Time, 300, 1745, Milestone::Goal},
  };
  for (const auto& run : cases) {
    set(model::kUDWorkoutMode, static_cast<int>(run.mode));
    EXPECT_EQ(screens::milestoneWithinReach(summaryOf(run.meters, run.sec), run.mode, records), run.expected)
        << run.meters << " m, " << run.sec << " s";
  }
}

TEST_F(RunRulesTest, AScreenReaderHearsOfEachWholeKilometreOrMileOnce) {
  // A row goes from the distance at the last look to the present one. From 1500 to 3100 m two
  // kilometres are passed, and the later one is told. In miles 1609 m fall just short of 1609.344,
  // while 1610 m count.
  const struct {
    int units;
    double lastMeters, meters, sec;
    std::optional<QString> expected;
  } cases[] = {
      {1, 0, 999, 290, {}},     {1, 999, 1000, 300, u"1 km, 05:00"_s},
      {1, 1000, 1500, 450, {}}, {1, 1500, 3100, 920, u"3 km, 15:20"_s},
      {0, 1500, 1609, 480, {}}, {0, 1600, 1610, 483, u"1 mi, 08:03"_s},
  };
  for (const auto& run : cases) {
    set(model::kUDDistanceUnits, run.units);
    EXPECT_EQ(screens::milestoneAnnouncement(run.lastMeters, summaryOf(run.meters, run.sec)), run.expected)
        << run.lastMeters << " to " << run.meters << " m";
  }
  // Relies on the loop's last row having left the units at miles: 2.5 times 1609.344 m are 2.50
  // mi, and 1500 s are 25:00.
  EXPECT_EQ(screens::endAnnouncement(summaryOf(1609.344 * 2.5, 1500)), u"Run ended: 2.50 mi in 25:00"_s);
}

TEST(OneMoreSongTest, MentionsTheSongOnlyToThoseWhoHaveOne) {
  // The song is mentioned when the music is on and there is a boost song. Otherwise praise gives
  // the plain phrase, and without praise nothing is said, as in the third and fourth rows.
  const std::tuple<Milestone, screens::OneMoreSongChoices, const char*> cases[] = {
      {Milestone::Goal, {.praisesOn = true, .hasBoostSong = true}, "almost_at_goal"},
      {Milestone::Goal, {.musicOn = true, .hasBoostSong = true}, "almost_at_goal_boostsong"},
      {Milestone::Goal, {.musicOn = true}, ""},
      {Milestone::TimeRecord, {.hasBoostSong = true}, ""},
      {Milestone::TimeRecord, {.praisesOn = true, .musicOn = true}, "getting_close_time_record"},
      {Milestone::DistanceRecord, {true, true, true}, "getting_close_distance_record_boostsong"},
  };
  for (const auto& [milestone, choices, token] : cases) {
    EXPECT_EQ(screens::oneMoreSongToken(milestone, choices).toStdString(), token);
  }
}

TEST(GpsIconTest, GoesFromRedThroughYellowToGreen) {
  EXPECT_EQ(screens::colorForGpsSignal(0).name(), u"#ff0000"_s);
  EXPECT_EQ(screens::colorForGpsSignal(0.5).name(), u"#ffff00"_s);
  // Half way from yellow to green the red part is half of 255, rounded to 128, which is 80 in
  // hexadecimal.
  EXPECT_EQ(screens::colorForGpsSignal(0.75).name(), u"#80ff00"_s);
}

}  // namespace
}  // namespace velora::test
