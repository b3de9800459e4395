/*
 * Drives the processor like a live session: the fixture advances one simulated clock and one
 * northward position, feeds ticks and fixes, and collects the points that come out. Since each
 * point holds the distance from the one before it, their sum can be compared with the path
 * covered. Sums often fall 15 m short of north_, because the first anchor comes with the fifth fix
 * at 3 m/s. Clock and position carry over between calls within a test, so the order of run, wait
 * and push matters.
 */
#include "engine/location/location_processor.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/motion/motion_calibration.h"
#include "tests/engine/location/fixes.h"

namespace velora::engine {
namespace {

using enum LocationState;
using enum LocationType;

class LocationProcessorTest : public testing::Test {
protected:
  LocationProcessorTest() {
    processor_.setUserMode(LocationUserMode::Running);
    processor_.setMinOutputDistance(10);
  }

  // An empty result from pop ends the loop. Tests that call the processor directly have to drain
  // before they look at track_.
  void drain() {
    while (const auto point = processor_.pop()) {
      track_.push_back(*point);
    }
  }

  void push(const LocationRaw& fix) {
    processor_.push(fix);
    drain();
  }

  void wait(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      processor_.updateTime(kStartUtcSec + ++seconds_);
      drain();
    }
  }

  /// Runs north with a tick and a fix every second.
  void run(int seconds, double speed = 3, const std::function<void(LocationRaw&)>& distort = {}) {
    for (int i = 0; i < seconds; ++i) {
      wait(1);
      // north_ moves on even when distort replaces the whole fix, so the next undistorted fix
      // lands where a steady runner would be.
      LocationRaw fix = fixAt(seconds_, north_ += speed, 0, speed);
      if (distort) {
        distort(fix);
      }
      push(fix);
    }
  }

  double meters() const {
    double sum = 0;
    for (const LocationData& point : track_) {
      sum += point.distanceCm / 100.0;
    }
    return sum;
  }

  long count(LocationType type) const {
    return std::ranges::count(track_, type, [](const LocationData& point) { return point.location.type; });
  }

  LocationProcessor processor_;
  std::vector<LocationData> track_;
  double seconds_ = 0;
  double north_ = 0;
};

TEST_F(LocationProcessorTest, AcquiresInFiveFixesAndThenMarksEveryTenMeters) {
  const MotionCalibration calibration;
  processor_.setMotionCalibration(&calibration);
  for (const LocationState expected : {Idle, Acquiring, Acquiring, Acquiring, Active}) {
    EXPECT_TRUE(track_.empty());
    run(1);
    EXPECT_EQ(processor_.state(), expected);
  }
  ASSERT_EQ(track_.size(), 1U);
  EXPECT_EQ(track_[0].location.type, Anchor);
  EXPECT_EQ(track_[0].distanceCm, 0U);

  // Fixes lie 3 m apart, so three give 9 m and the fourth passes the 10 m: a point every 12 m and
  // 4 s, and 300 / 12 = 25 points.
  run(100);
  EXPECT_EQ(count(Moving), 25);
  EXPECT_NEAR(meters(), 300, 0.3);
  const LocationData& last = track_.back();
  EXPECT_EQ(last.activeTimeMs, 4000U);
  EXPECT_EQ(last.speedGPSCMSec, 300U);
  EXPECT_EQ(last.speedCMSec, 0U);
  EXPECT_NEAR(last.calories, calibration.getCalories(12, 4), 1.5);
  EXPECT_NEAR(last.location.altitudeMeters, 100, 0.2);
  EXPECT_EQ(last.statusFlags, 0x03000864U) << "GPS, running, best quality, active";
}

TEST_F(LocationProcessorTest, RoughFixesNeedRelaxedConstraints) {
  const auto rough = [](LocationRaw& fix) {
    fix.horizAccuracyMeters = 300;
    fix.speed = -1;
    fix.course = -1;
  };
  run(10, 3, rough);
  EXPECT_EQ(processor_.state(), Idle);
  processor_.relaxConstraints(true);
  run(10, 3, rough);
  EXPECT_EQ(processor_.state(), Active);
}

TEST_F(LocationProcessorTest, StandingAddsNoDistance) {
  run(65);
  // The fixes circle the resting place at 1 m without a course. That jitter must add nothing to
  // the (65 - 5) × 3 = 180 m already run.
  run(120, 0, [&](LocationRaw& fix) { fix = fixAt(seconds_, north_ + std::sin(seconds_), std::cos(seconds_), 0, -1); });
  EXPECT_NEAR(meters(), 180, 0.3);
  EXPECT_EQ(std::ranges::count(track_, true, &LocationData::isTimeoutPoint), 1);
  EXPECT_EQ(track_.back().location.type, Stationary);
  EXPECT_EQ(track_.back().speedGPSCMSec, 0U);

  run(60);
  EXPECT_EQ(count(Anchor), 2);
  EXPECT_NEAR(meters(), 360, 12);
}

TEST_F(LocationProcessorTest, OutageEndsTheStretchAndTheNextOneBridgesTheGap) {
  run(25);
  wait(10);
  EXPECT_EQ(processor_.state(), Active);
  wait(15);
  EXPECT_EQ(processor_.state(), NoSignal);
  EXPECT_EQ(track_.back().location.type, Stationary);
  // The stop is dated back to the last fix at second 25, not to the moment the silence was
  // noticed.
  EXPECT_EQ(track_.back().baseTimeUtcSec, kStartUtcSec + 25);
  EXPECT_TRUE(track_.back().statusFlags & LocationStatus::kSignalLost);

  // 25 silent seconds at 3 m/s are 75 m. After a loss it takes ten fixes to anchor instead of
  // five, and the gap counts toward the distance: 75 + 75 + 30 - 15 = 165 m.
  north_ += 75;
  run(9);
  EXPECT_EQ(processor_.state(), Acquiring);
  run(1);
  EXPECT_EQ(track_.back().location.type, Anchor);
  EXPECT_FALSE(track_.back().statusFlags & LocationStatus::kSignalLost);
  EXPECT_NEAR(meters(), north_ - 15, 0.3);
}

TEST_F(LocationProcessorTest, UntrustworthyFixesLoseTheSignal) {
  const struct {
    const char* name;
    // How many distorted fixes in a row leave the state Active; one more loses the signal.
    int fixesBorne;
    std::function<void(LocationRaw&)> distort;
  } cases[] = {
      {"inaccurate", 0, [](LocationRaw& fix) { fix.horizAccuracyMeters = 201; }},
      {"no altitude", 0, [](LocationRaw& fix) { fix.altitudeMeters = NAN; }},
      {"a kilometer off", 0, [](LocationRaw& fix) { fix.longitudeDegrees = 0.01; }},
      {"few satellites", 21, [](LocationRaw& fix) { fix.vertAccuracyMeters = 240; }},
      {"few satellites and a swerve", 0,
       [](LocationRaw& fix) {
         fix.vertAccuracyMeters = 240;
         fix.longitudeDegrees = 0.0001;
       }},
  };
  for (const auto& [name, fixesBorne, distort] : cases) {
    // One processor serves all cases, so each begins with enough good fixes to win back the signal
    // lost in the previous one.
    run(40);
    run(fixesBorne, 3, distort);
    EXPECT_EQ(processor_.state(), Active) << name;
    run(1, 3, distort);
    EXPECT_EQ(processor_.state(), NoSignal) << name;
  }
  EXPECT_NEAR(meters(), north_ - 15, 15);
}

TEST_F(LocationProcessorTest, BrokenFixesLeaveNoTrace) {
  run(25);
  // A repeated time, a 50 m leap in 0.2 s, a NaN and an impossible latitude all go without effect:
  // the 29 regular fixes reach 87 m, less the 15 m before the anchor.
  push(fixAt(seconds_, north_ + 2));
  push(fixAt(seconds_ + 0.2, north_ + 50));
  push(fixAt(seconds_ + 0.5, NAN));
  push(fixAt(seconds_ + 0.5, 1e9));
  run(4, 3, [](LocationRaw& fix) { fix.speed = fix.course = INFINITY; });
  EXPECT_NEAR(meters(), 72, 0.1);

  push({});
  EXPECT_EQ(processor_.state(), Idle);
  run(20);
  EXPECT_EQ(processor_.state(), Active) << "a repeated timestamp must not bar the way back";
}

TEST_F(LocationProcessorTest, GaitChangeForcesAnAnchorAndTimeNeverRunsBackwards) {
  run(8);
  processor_.updateTime(kStartUtcSec + 9.5);
  // Eight fixes end 9 m past the first anchor, too little for a Moving point, so the second anchor
  // comes from the steps. They bring their own speed of 100 cm/s.
  processor_.stepMeasurement(100, 350'000);
  processor_.stepMeasurement(100, 350'000);
  drain();
  ASSERT_EQ(track_.size(), 2U);
  EXPECT_EQ(track_[1].location.type, Anchor);
  EXPECT_EQ(track_[1].speedGPSCMSec, 100U);

  // This fix is dated half a second before the clock, yet the active time comes out as 0 instead
  // of wrapping round as an unsigned value.
  push(fixAt(9, north_ + 3));
  ASSERT_EQ(track_.size(), 3U);
  EXPECT_EQ(track_[2].activeTimeMs, 0U);
}

TEST_F(LocationProcessorTest, EndOfSteppingMarksAStopOnlyWhileTheFixesDoNotShowMovement) {
  run(5);
  processor_.steppingState(false);
  drain();
  EXPECT_EQ(count(Stationary), 1);
  EXPECT_TRUE(track_.back().statusFlags & LocationStatus::kHighResolution);
  run(20);
  processor_.steppingState(false);
  drain();
  EXPECT_EQ(count(Stationary), 1);
}

TEST_F(LocationProcessorTest, FlushCatchesUpAndLetsTheNextFixThrough) {
  run(11);
  processor_.forceHighResOutput(kStartUtcSec + 11.5);
  drain();
  EXPECT_NEAR(meters(), 18, 0.05);
  EXPECT_EQ(track_.back().baseTimeUtcSec, kStartUtcSec + 11);
  // Fix 12 is let out 3 m after the flushed point, giving 21 m; fix 13 waits for the 10 m again,
  // so its 3 m are not in the sum yet.
  run(2);
  EXPECT_NEAR(meters(), 21, 0.05);
}

TEST_F(LocationProcessorTest, FixesWithoutCourseMustLeaveTheStartFirst) {
  const auto courseless = [](LocationRaw& fix) { fix.course = -1; };
  // The thirteenth fix is 24 m from the anchor and still held back; the fourteenth, at 27 m,
  // releases the whole distance at once.
  run(13, 3, courseless);
  EXPECT_EQ(meters(), 0);
  run(1, 3, courseless);
  EXPECT_NEAR(meters(), 27, 0.05);
}

TEST_F(LocationProcessorTest, VehicleLiftsTheSpeedLimitEvenAcrossTheDateLine) {
  const auto eastward = [&](LocationRaw& fix) {
    // The northward degrees are laid along the equator. The remainder folds the longitude into
    // -180 to 180, and the 0.01° up to the date line, about 1.1 km, run out in the middle of the
    // loop below.
    fix.longitudeDegrees = std::remainder(179.99 + fix.latitudeDegrees, 360);
    fix.latitudeDegrees = 0;
    fix.course = 90.5;
  };
  run(16, 20, eastward);
  EXPECT_EQ(processor_.userMode(), LocationUserMode::Running);
  run(1, 20, eastward);
  EXPECT_EQ(processor_.userMode(), LocationUserMode::Unrestricted);
  for (int i = 0; i < 50; ++i) {
    run(2, 20, eastward);
    EXPECT_NEAR(track_.back().speedCMSec, 2000, 5);
    EXPECT_EQ(track_.back().bearingDegrees, 90);
  }
  EXPECT_EQ(count(Stationary), 0);
}

TEST_F(LocationProcessorTest, FlatModesHoldTheFirstAltitude) {
  processor_.setUserMode(LocationUserMode{6});
  processor_.setUserMode(LocationUserMode{15});
  // The altitude climbs from 71 m by 1 m a second, but the last point carries 0.
  run(60, 3, [&](LocationRaw& fix) { fix.altitudeMeters = 70 + seconds_; });
  EXPECT_EQ(track_.back().location.altitudeMeters, 0);
}

TEST_F(LocationProcessorTest, ContinuesFromAStartLocation) {
  processor_.startLocation({.baseTimeUtcSec = kStartUtcSec - 600,
                            .location = {.latitudeDegrees = fixAt(0, -100).latitudeDegrees},
                            .statusFlags = LocationStatus::kHighResolution});
  // The fifth fix is 15 m north, the start 100 m south and 600 s earlier, so the first point spans
  // 115 m and 605 s.
  run(5);
  EXPECT_NEAR(meters(), 115, 0.05);
  EXPECT_EQ(track_.at(0).activeTimeMs, 605'000U);
  EXPECT_TRUE(track_.at(0).statusFlags & LocationStatus::kHighResolution);
}

TEST_F(LocationProcessorTest, CoarsePositionsCountEveryHundredMeters) {
  processor_.setPositioningMode(LocationPositioningMode::Wireless);
  run(70);
  EXPECT_EQ(processor_.state(), Active);
  EXPECT_EQ(processor_.getSignalLevel(), 0.65);
  EXPECT_EQ(count(Moving), 2);
  EXPECT_EQ(track_.back().statusFlags, 0x02000854U) << "wireless, running, fair quality, weak, active";

  // These steps put the user on foot at 3 m/s, which makes the last leap, 790 m in one second,
  // implausible.
  processor_.stepMeasurement(300, 350'000);
  drain();
  push(fixAt(seconds_ - 8, 1000));
  push({.utcSec = kStartUtcSec + 1000, .latitudeDegrees = 0.01, .horizAccuracyMeters = 301});
  push(fixAt(seconds_ + 1, 1000));
  EXPECT_EQ(count(Moving), 2) << "stale, vague, and too fast for someone stepping";
}

}  // namespace
}  // namespace velora::engine
