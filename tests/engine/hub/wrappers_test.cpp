/*
 * Tests the thin layers between the host and the engine: sample conversion and lapse detection,
 * step dating, the stepping state, GPS signal strength and device naming. Mock delegates or
 * recorded callbacks show what is reported and in which order. The fake host supplies clock and
 * timers, so silences of minutes take no real time. Sensor timestamps and the wall clock are moved
 * separately where their difference matters.
 */
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "engine/hub/core_wrapper.h"
#include "engine/hub/host_device_type.h"
#include "engine/hub/location_wrapper.h"
#include "support/engine/fake_host.h"

namespace velora::engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct MockStepDelegate : CoreWrapperStepDelegate {
  MOCK_METHOD(void, didDetectStep, (const StepInfo&), (override));
  MOCK_METHOD(void, didDetectSteppingState, (bool, double), (override));
  MOCK_METHOD(void, accelLapsedForInterval, (double), (override));
  MOCK_METHOD(void, motionSamplesStarted, (), (override));
  MOCK_METHOD(void, motionSamplesEnded, (), (override));
};

TEST(CoreWrapper, ConvertsSamplesToLimitedCountsWithYNegated) {
  // With 256 counts to a unit, 5.2 would be 1331 and is limited to 1024, -0.5 turns into +128, and
  // -1.5 counts round to -2. The interval is 20,202 microseconds; a huge one is limited to the
  // largest signed 32-bit value.
  const MotionSample sample = toMotionSample({.x = 5.2, .y = -0.5, .z = -1.5 / 256}, 1 / 49.5);
  EXPECT_THAT(sample, testing::FieldsAre(20'202, 1024, 128, -2));
  EXPECT_EQ(toMotionSample({}, 1e9).intervalUs, 0x7FFFFFFF);
}

TEST(CoreWrapper, ReportsWhenSamplesEndAndHowLongTheyLapsed) {
  test::FakeHost host;
  // A strict mock fails on any call not listed, and the sequence fixes the order, so the list
  // below is the complete report for the whole test.
  testing::StrictMock<MockStepDelegate> delegate;
  CoreWrapper core(host, delegate);
  const testing::InSequence inOrder;
  EXPECT_CALL(delegate, motionSamplesStarted);
  EXPECT_CALL(delegate, motionSamplesEnded);
  EXPECT_CALL(delegate, accelLapsedForInterval(400));
  EXPECT_CALL(delegate, motionSamplesStarted);
  EXPECT_CALL(delegate, motionSamplesEnded);
  EXPECT_CALL(delegate, motionSamplesStarted);

  core.pushAccelerometerSample({.x = std::nan("")});
  // A sample that is not a number is dropped without starting anything: the uptime still says that
  // no samples have come.
  EXPECT_EQ(core.getAccelUptime(), -1);
  for (int i = 0; i < 3; ++i) {
    core.pushAccelerometerSample({});
    host.advance(4);
  }
  EXPECT_EQ(core.getAccelUptime(), 12);
  // The last sample came at second 8 and the clock now stands at 408, so the next sample reports a
  // lapse of 400 s, not 396.
  host.advance(396);
  EXPECT_EQ(core.getAccelUptime(), 0);
  core.pushAccelerometerSample({});

  // Reset forgets the last sample, so the same silence of 400 s is not reported as a lapse this
  // time. Invalidating reports nothing more and leaves no timer behind.
  core.reset();
  host.advance(400);
  core.pushAccelerometerSample({});
  core.invalidate();
  EXPECT_EQ(host.pendingTimerCount(), 0);
}

TEST(CoreWrapper, SamplesEndAfterOneLapseIntervalWithoutReDatingATimerForEach) {
  constexpr double kIntervalSec = 0.02;
  struct Case {
    float systemVersion;
    double lapseSec;
  };
  for (const Case& c : {Case{5.1F, 5}, Case{4.3F, 0.5}}) {
    test::FakeHost host;
    host.deviceFacts.systemVersion = c.systemVersion;
    testing::NiceMock<MockStepDelegate> delegate;
    int ended = 0;
    ON_CALL(delegate, motionSamplesEnded).WillByDefault([&] { ++ended; });
    CoreWrapper core(host, delegate);
    // Read after construction, so that timers set there are not counted against the limit.
    const int armingsBefore = host.timerArmings();
    for (int i = 0; i < 3000; ++i) {
      core.pushAccelerometerSample({.timestamp = i * kIntervalSec});
      host.advance(kIntervalSec);
    }
    // A minute at the sensor's rate: the lapse timer is set once and then about once an interval, not per sample.
    EXPECT_LE(host.timerArmings() - armingsBefore, 60 / c.lapseSec + 2) << c.lapseSec;
    // The loop already waited one interval after its last sample. This stops 2 ms short of the
    // lapse time, and the next step goes 2 ms beyond it.
    host.advance(c.lapseSec - kIntervalSec - 0.002);
    EXPECT_EQ(ended, 0) << c.lapseSec;
    EXPECT_GT(core.getAccelUptime(), 60);
    host.advance(0.004);
    EXPECT_EQ(ended, 1) << c.lapseSec;
    EXPECT_EQ(core.getAccelUptime(), 0);
    EXPECT_EQ(host.pendingTimerCount(), 1) << "only the stepping timer is left";
  }
}

TEST(CoreWrapper, SettingTheWallClockNeitherEndsSamplesThatFlowNorHoldsUpTheEnd) {
  test::FakeHost host;
  testing::NiceMock<MockStepDelegate> delegate;
  int ended = 0;
  ON_CALL(delegate, motionSamplesEnded).WillByDefault([&] { ++ended; });
  CoreWrapper core(host, delegate);
  const auto sample = [&](int count) {
    for (int i = 0; i < count; ++i) {
      core.pushAccelerometerSample({});
      host.advance(0.02);
    }
  };
  sample(100);
  // Jumping an hour ahead makes the last sample look old by the wall clock, yet samples keep
  // coming and must not be taken as ended.
  host.setClock(host.nowUtcSec() + 3600);
  sample(500);
  EXPECT_EQ(ended, 0);

  // After a change of the clock the end may come up to an interval late, but never early.
  host.setClock(host.nowUtcSec() - 7200);
  // With the clock set back two hours, a wait measured by it alone would last for hours. The end
  // has to come within about 10 s of real silence.
  host.advance(4.9);
  EXPECT_EQ(ended, 0);
  host.advance(5.2);
  EXPECT_EQ(ended, 1);
}

TEST(CoreWrapper, DatesStepsByTheWallClockAfterASleepAndAfterABurst) {
  constexpr double kIntervalSec = 0.02;
  constexpr double kStepsPerSec = 2;
  // In both cases the wall clock jumps 60 s. When the sensor slept, its own time stands still;
  // otherwise the samples of that minute arrive in one burst, without the clock moving.
  for (const bool sensorSlept : {true, false}) {
    test::FakeHost host;
    testing::NiceMock<MockStepDelegate> delegate;
    double lastStepUtcSec = 0;
    ON_CALL(delegate, didDetectStep).WillByDefault([&](const StepInfo& step) { lastStepUtcSec = step.detectionTime; });
    CoreWrapper core(host, delegate);
    double sensorSec = 0;
    const auto walk = [&](double seconds, double wallIntervalSec) {
      for (const double endSec = sensorSec + seconds; sensorSec < endSec; sensorSec += kIntervalSec) {
        host.advance(wallIntervalSec);
        // Gravity gives -1 on z, and a sine of two cycles a second on top of it looks like two
        // steps a second.
        const double bounce = 0.5 * std::sin(2 * std::numbers::pi * kStepsPerSec * sensorSec);
        core.pushAccelerometerSample({.timestamp = sensorSec, .z = -1 + bounce});
      }
    };

    walk(20, kIntervalSec);
    host.advance(60);
    if (!sensorSlept) {
      walk(60, 0);
    }
    walk(10, kIntervalSec);
    EXPECT_NEAR(lastStepUtcSec, host.nowUtcSec(), 1) << sensorSlept;
  }
}

class StepWrapperTest : public testing::Test {
protected:
  void tick(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      wrapper_.updateTime(++now_);
    }
  }

  // The flag and the list are declared before wrapper_, whose callbacks use them, so they exist
  // before it and outlive it.
  bool engineIsCounting_ = false;
  double now_ = 0;
  std::vector<std::pair<bool, std::uint32_t>> changes_;
  StepWrapper wrapper_{[this] { return engineIsCounting_; },
                       [this](bool isStepping, std::uint32_t ms) { changes_.emplace_back(isStepping, ms); }};
};

TEST_F(StepWrapperTest, SteppingStartsTwoPeriodsBackAndEndsAfterTheIdleWait) {
  wrapper_.stepMeasurement({80, 0, 400'000, 600});
  wrapper_.stepNotification(StepNotification::LeftStepMode);
  tick(3);
  // This measurement cancels the wait, which is why the ten ticks after it change nothing. 80 cm
  // and 40 cm in 0.4 s each are 2 and 1 m/s, so the average is 1.5.
  wrapper_.stepMeasurement({40, 0, 400'000, 3600});
  EXPECT_NEAR(wrapper_.speedAverage(), 1.5, 1e-9);
  tick(10);
  wrapper_.stepNotification(StepNotification::LeftStepMode);
  tick(5);
  EXPECT_EQ(changes_.size(), 1);
  tick(1);
  wrapper_.stepMeasurement({80, 0, 400'000, 20'000});
  // Two periods of 400 ms before 600 ms would be negative, so the first start is set to 0; 20,000
  // - 800 gives 19,200. The stop came on the sixth tick after the step mode was left.
  EXPECT_THAT(changes_, ElementsAre(Pair(true, 0), Pair(false, 0), Pair(true, 19'200)));
}

TEST_F(StepWrapperTest, AWaitThatRunsOutWhileTheEngineCountsIsNoStop) {
  wrapper_.stepMeasurement({80, 0, 400'000, 600});
  wrapper_.stepNotification(StepNotification::LeftStepMode);
  engineIsCounting_ = true;
  // The wait runs out during these ticks and is used up without a stop. It does not begin again
  // once the engine has stopped counting.
  tick(9);
  engineIsCounting_ = false;
  tick(20);
  EXPECT_EQ(changes_.size(), 1);
}

TEST(LocationWrapper, TheSignalStrengthTellsTheState) {
  using enum LocationState;
  // Active is raised to at least 0.41 and Acquiring is held to at most 0.39, so the number alone
  // tells them apart; without a signal it is 0 at any level.
  for (const auto& [state, level, strength] : {std::tuple{Active, 0.2, 0.41},
                                               {Active, 0.8, 0.8},
                                               {Acquiring, 0.2, 0.2},
                                               {Acquiring, 0.5, 0.39},
                                               {NoSignal, 0.9, 0.0}}) {
    EXPECT_EQ(gpsSignalStrength(state, level), strength);
  }
}

TEST(HostDeviceType, FallsBackFromTheMachineToTheFamily) {
  const auto nameOf = [](const char* machine, const char* model) {
    return getHostDeviceTypeName(getHostDeviceType({.machine = machine, .model = model}));
  };
  // A known machine wins even over a model that contradicts it. An unknown one falls back to the
  // model, and two empty names to the generic type.
  EXPECT_EQ(nameOf("iPod3,1", "iPhone"), "HOSTDEVICETYPE_ITOUCH_3RDGEN");
  EXPECT_EQ(nameOf("iPod9,1", "iPod touch"), "HOSTDEVICETYPE_ITOUCH_UNKNOWN");
  EXPECT_EQ(nameOf("", ""), "HOSTDEVICETYPE_IPHONEOS_GENERIC");
  EXPECT_EQ(getHostDeviceTypeName(HostDeviceType{7}), "INVALID");
}

}  // namespace
}  // namespace velora::engine
