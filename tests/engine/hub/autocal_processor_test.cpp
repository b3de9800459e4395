/*
 * Feeds made-up tracks to the judge that decides whether a run is fit for automatic calibration,
 * and checks its verdict and status text. Tests start from a clean track and bend or spoil it. A
 * judge is started, given points and perhaps steps, and then stopped; the verdict comes from stop.
 */
#include "engine/hub/autocal_processor.h"

#include <numbers>

#include <gmock/gmock.h>

#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

using Track = std::vector<LocationData>;

// One scale serves both axes, which holds only near the equator, where a degree of longitude is as
// long as one of latitude. The tracks stay within about 1.2 km of it.
void place(LocationData& point, double eastMeters, double northMeters) {
  constexpr double kDegreesPerMeter = 180 / std::numbers::pi / kEarthRadiusMeters;
  point.location.longitudeDegrees = eastMeters * kDegreesPerMeter;
  point.location.latitudeDegrees = northMeters * kDegreesPerMeter;
}

/// 1.2 km due north in 400 s, with nothing wrong.
Track cleanTrack() {
  // 41 points make 40 legs of 10 s and 30 m each.
  Track track(41);
  for (int i = 0; i < std::ssize(track); ++i) {
    track[i].baseTimeUtcSec = 1000 + 10 * i;
    track[i].statusFlags = LocationStatus::kPositioningModeMask;
    place(track[i], 0, 30 * i);
  }
  return track;
}

void push(AutocalProcessor& judge, std::span<const LocationData> track) {
  for (const LocationData& point : track) {
    judge.pushLocationWithData(point);
  }
}

// Ten points make a lap of radius 50 m, so 40 legs are four laps. Each leg is a chord of about
// 30.9 m, 1236 m in all, which passes the distance check. The 39 turns of 36 degrees add up to
// 1404, negative because the laps go anticlockwise.
void runLaps(Track& track) {
  for (int i = 0; i < std::ssize(track); ++i) {
    const double angle = i * std::numbers::pi / 5;
    place(track[i], 50 * std::cos(angle), 50 * std::sin(angle));
  }
}

void stick(Track& track, std::initializer_list<int> indices) {
  for (const int index : indices) {
    track[index].isInStickyZone = true;
  }
}

TEST(AutocalProcessor, AcceptsAnOutAndBackRunOnce) {
  Track track = cleanTrack();
  // The runner turns at point 20, 600 m out: point 21 is at 570 m and point 40 is back at 0. The
  // length stays 1200 m.
  for (int i = 21; i < std::ssize(track); ++i) {
    place(track[i], 0, 30 * (40 - i));
  }
  AutocalProcessor judge;
  judge.start();
  push(judge, track);
  EXPECT_TRUE(judge.stop());
  // A second stop returns false, yet the status text still reports the success.
  EXPECT_FALSE(judge.stop());
  EXPECT_EQ(judge.statusString(), "AUTOCAL: Path Stopped - SUCCESS");
}

TEST(AutocalProcessor, NamesTheCheckThatFailed) {
  // Each case spoils one thing in a clean track and names the message expected for it. Cutting to
  // 34 points leaves 33 legs, or 990 m, just short of the limit. The texts are regular expressions
  // matched against the whole status.
  const std::pair<void (*)(Track&), std::string> cases[] = {
      {[](Track& t) { t.resize(9); }, "loc count 9 < 10"},
      {[](Track& t) { t[5].statusFlags = 1U << LocationStatus::kPositioningModeShift; }, "non WAGPS points 1 > 0"},
      {[](Track& t) { t.resize(34); }, "distGPS 990.0 < 1000.0 m"},
      {[](Track& t) { t[5].isInBadAccuracyZone = true; }, "badAccuracy count=1 > 0"},
      {[](Track& t) { t[5].statusFlags |= LocationStatus::kSignalLost; }, "badSignal count=1 > 0"},
      {runLaps, "windingCourse = -140[34].[0-9] > 494.4 degrees"},
      {[](Track& t) {
         // Sticky points with gaps between them exceed the limit on points, which is reported
         // ahead of the percentage.
         stick(t, {1, 3, 5, 7, 9, 11});
       },
       "stickyPoints = 6 > 5 points"},
      {[](Track& t) { t.back().baseTimeUtcSec = 1000; }, "trackTime 0.000000 not positive"},
      {[](Track& t) {
         // 12.5 percent is 5 of the 40 legs, as the last point has no leg after it, and 5 is still
         // within the limit on points. The altitude case below takes a 30 m drop over 1200 m as
         // 2.5 percent, without its sign.
         stick(t, {1, 2, 3, 38, 39, 40});
       },
       "stickyPct = 12.500000 > 10.000000"},
      {[](Track& t) { t.back().location.altitudeMeters = -30; }, "dAlt = 2.500000 > 2.000000"},
  };
  for (const auto& [spoil, reason] : cases) {
    Track track = cleanTrack();
    spoil(track);
    AutocalProcessor judge;
    judge.start();
    push(judge, track);
    EXPECT_FALSE(judge.stop());
    EXPECT_FALSE(judge.stop()) << "asking again changes nothing";
    EXPECT_THAT(judge.statusString(), testing::MatchesRegex("AUTOCAL: PATH FAILED: " + reason));
  }
}

TEST(AutocalProcessor, CountsNothingAcrossAPause) {
  const Track track = cleanTrack();
  AutocalProcessor judge;
  judge.start();
  push(judge, std::span(track).first(11));
  judge.pushStepWithData({.distanceCm = 120, .cadenceStepsPerMin = 0});
  judge.pause();
  // Points 0 to 10 give 300 m and points 20 to 40 give 600 m. The way from point 10 to point 20 is
  // not bridged, so the total is 900 m.
  push(judge, std::span(track).subspan(11, 9));
  judge.pushStepWithData({.distanceCm = 90, .cadenceStepsPerMin = 160});
  judge.resume();
  push(judge, std::span(track).subspan(20));

  EXPECT_FALSE(judge.stop());
  EXPECT_THAT(judge.statusString(), testing::HasSubstr("distGPS 900.0"));
  EXPECT_EQ(judge.getStepsCount(), 1);
  EXPECT_DOUBLE_EQ(judge.getStepDistance(), 1.2);
  // The counted step had a cadence of 0, which must give a period of 0 and not a division by zero.
  // The paused step, with its 160, leaves no trace.
  EXPECT_EQ(judge.getStepCadenceMs(), 0);
}

}  // namespace
}  // namespace velora::engine
