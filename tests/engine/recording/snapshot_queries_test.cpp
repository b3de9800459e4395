/*
 * Checks the series and split points that SnapshotQueries computes from the records of one run.
 * The fixture builds a run so regular that results can be worked out by hand, and queries() hands
 * over its current state, so a test may replace records or totals beforehand. Duration leaves the
 * pause out while UTC time runs through it, and the tests check both views against the same
 * records.
 */
#include "engine/recording/snapshot_queries.h"

namespace velora::engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

/// 95 s at 2 m/s with a step and a track point every second, and a pause of 100 s after the first 45.
class Snapshots : public testing::Test {
protected:
  static constexpr double kStart = 1'000'000;
  static constexpr auto kTenSeconds = SnapshotResolution::TenSeconds;

  Snapshots() {
    // A record at 0 gives the run its full speed from the start; without one, the first slot would
    // get a smaller share of the distance.
    hybrids_.push_back({{.baseTimeUtcSec = kStart, .speedMetersPerSec = 2}, 0});
    for (double sec = 1; sec <= 95; ++sec) {
      const double utcSec = kStart + sec + (sec > 45 ? 100 : 0);
      steps_.push_back({{.baseTimeUtcSec = utcSec, .activeTimeMs = 1000, .cadenceStepsPerMin = 60}, sec});
      hybrids_.push_back(
          {{.baseTimeUtcSec = utcSec, .speedMetersPerSec = 2, .distanceMeters = 2, .calories = 10}, sec});
      // The latitude equals the second, so a snapshot shows which track point it took.
      locations_.push_back({{.baseTimeUtcSec = utcSec, .location = {.latitudeDegrees = sec}}, sec});
    }
    totals_.startTimeUtcSec = kStart;
    totals_.durationSec = 95;
    totals_.distanceMeters = 190;
    totals_.calories = 950;
  }

  SnapshotQueries queries() const {
    return SnapshotQueries({totals_,
                            steps_,
                            hybrids_,
                            locations_,
                            {{RecordingEventType::Pause, kStart, kStart + 45, 0},
                             {RecordingEventType::Finish, kStart + 145, kStart + 195, 45}}});
  }

  static std::vector<double> distances(const std::vector<ActivitySnapshot>& series) {
    std::vector<double> meters;
    for (const ActivitySnapshot& snapshot : series) {
      meters.push_back(snapshot.cumulative.distanceMeters);
    }
    return meters;
  }

  ActivitySummaryData totals_;
  std::vector<StepRecord> steps_;
  std::vector<HybridDataRecord> hybrids_;
  std::vector<LocationRecord> locations_;
};

TEST_F(Snapshots, TheDurationSeriesCoversTheRunAndSkipsThePause) {
  const auto series = queries().byDuration(kTenSeconds, -5, 1e30);
  // The window is cut to the run's 0 to 95 s: ten slots starting from 0 to 90, then the end of the
  // run as a last, shorter step.
  ASSERT_THAT(distances(series), Pointwise(DoubleNear(1e-9), {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 190}));
  EXPECT_EQ(series[4].timeUtcSec, kStart + 40);
  EXPECT_EQ(series[5].timeUtcSec, kStart + 150);
  // The step and the track point at exactly 50 s fall into the next slot, so 49 is the last one
  // counted here.
  EXPECT_EQ(series[5].cumulative.stepCount, 49U);
  EXPECT_EQ(series[5].latitudeDegrees, 49);
  EXPECT_EQ(series[5].speedMetersPerSec, 2);
  EXPECT_EQ(series.back().cumulative.durationSec, 95);
  EXPECT_NEAR(series.back().cumulative.calories, 945, 5);
}

TEST_F(Snapshots, APartOfTheSeriesHasTheValuesOfTheWhole) {
  // Totals count from the start of the run, not of the window, so 20 s gives 40 m. The series also
  // holds the end of the slot that starts at 40 s.
  EXPECT_THAT(distances(queries().byDuration(kTenSeconds, 20, 40)), Pointwise(DoubleNear(1e-9), {40, 60, 80, 100}));
}

TEST_F(Snapshots, SlotsShareTheDistanceByTheAreaUnderTheSpeed) {
  hybrids_ = {{{.speedMetersPerSec = 2}, 10}, {{.speedMetersPerSec = 2}, 20}};
  totals_.durationSec = 20;
  totals_.distanceMeters = 60;
  // With the speed rising from 0 to 2 m/s over the first 10 s, the areas are 10 and 20, which
  // split the 60 m into 20 and 40. The slot at 20 s and the end of the run coincide, so 60 appears
  // twice.
  EXPECT_THAT(distances(queries().byDuration(kTenSeconds, 0, 20)), Pointwise(DoubleNear(1e-9), {0, 20, 60, 60}));
}

TEST_F(Snapshots, TheUtcSeriesStandsStillDuringThePause) {
  const auto series = queries().byTime(kTenSeconds, kStart + 35, kStart + 61);
  // The points lie at 35, 45, 55 and 65 s. Only whole records before a point count: 34 of them
  // make 68 m, 44 make 88 m, and all 45 before the pause make 90 m.
  ASSERT_THAT(distances(series), ElementsAre(68, 88, 90, 90));
  EXPECT_EQ(series[0].latitudeDegrees, 35);
  EXPECT_EQ(series[2].cadenceStepsPerMin, 60);
  EXPECT_EQ(series[3].cadenceStepsPerMin, 0);
  EXPECT_EQ(series[3].speedMetersPerSec, 0);
}

TEST_F(Snapshots, WindowsThatMakeNoSenseAreEmpty) {
  // A reversed window, a NaN at either end and a start beyond the run must each yield nothing; a
  // far end alone is merely cut short.
  for (const auto& [start, end] : {std::pair(25.0, 21.0), {0, std::nan("")}, {std::nan(""), 10}, {1e30, 1e31}}) {
    EXPECT_TRUE(queries().byDuration(kTenSeconds, start, end).empty()) << start << ' ' << end;
    EXPECT_TRUE(queries().byTime(kTenSeconds, start, end).empty()) << start << ' ' << end;
  }
}

TEST_F(Snapshots, ADistanceIsReachedBetweenTwoRecords) {
  const auto split = queries().atDistance(101);
  // 101 m lies halfway between the records at 50 s (100 m) and 51 s (102 m). Time is interpolated,
  // but the latitude stays that of the point at 50 s.
  EXPECT_DOUBLE_EQ(split->cumulative.durationSec, 50.5);
  EXPECT_DOUBLE_EQ(split->timeUtcSec, kStart + 150.5);
  EXPECT_EQ(split->latitudeDegrees, 50);
  EXPECT_EQ(queries().atDistance(190)->cumulative.distanceMeters, 190);
  EXPECT_FALSE(queries().atDistance(191));
}

}  // namespace
}  // namespace velora::engine
