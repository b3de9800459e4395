/*
 * Launches HardwareServices with various options and checks which sensors feed the engine, which
 * device model and window title follow, and which problems are reported. The fixture is the
 * engine's sensor listener: it counts accelerometer samples and keeps the altitude of each fix.
 * Traces and sensor trees are files in the platform's folder, and the loop's virtual clock makes
 * sample counts exact.
 */
#include "platform/hardware/hardware_services.h"

#include "platform/hardware/sensor_choice.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HardwareServicesTest : public testing::Test, public engine::SensorListener {
protected:
  // emplace() destroys the previous services before it builds the new ones, so a test can launch
  // several times. The listener is set before the updates start, so that it misses no sample or
  // fix.
  void launch(const Options& options = {}, std::optional<Date> traceStart = std::nullopt) {
    hardware_.emplace(options, traceStart);
    host().setSensorListener(this);
    host().startUpdatingLocation();
    // The argument is an interval, which makes 49.5 samples a second.
    host().startAccelerometerUpdates(1 / 49.5);
  }

  static engine::Host& host() { return EngineHost::shared(); }
  QString trace(const char* name, const char* text) { return test::toQString(platform_.folder.write(name, text)); }

  void didAccelerate(const AccelerationSample&) override { ++sampleCount_; }
  // The altitude alone is kept: in the trace test it equals the trace's time and so identifies the
  // fix.
  void didUpdateToLocation(const PositionFix& fix) override { altitudes_.push_back(fix.altitudeMeters); }
  void locationDidFail(LocationError) override {}

  test::TestPlatform platform_;
  std::optional<HardwareServices> hardware_;
  int sampleCount_ = 0;
  std::vector<double> altitudes_;
};

// A trace for one sensor leaves the other one missing and switches the simulated runner off,
// unless the options ask for that runner. The model follows the GPS: an iPhone with it, an iPod
// without.
TEST_F(HardwareServicesTest, TheOptionsChooseTheSensorsAndWithThemTheModel) {
  const QString gps = trace("gps.csv", "t,lat,lon\n0,0,0");
  const QString accel = trace("accel.csv", "t,x,y,z\n0,0,0,9");
  const struct {
    Options options;
    bool hasGps, hasAccelerometer, isSimulated;
  } cases[] = {
      {{}, true, true, true},
      {{.gpsTrace = gps}, true, false, false},
      {{.accelTrace = accel}, false, true, false},
      {{.sensors = Options::Sensors::Simulated, .gpsTrace = gps}, true, true, true},
      // The virtual clock never gets the machine's.
      {{.sensors = Options::Sensors::Real}, false, false, false},
  };
  for (const auto& [options, hasGps, hasAccelerometer, isSimulated] : cases) {
    launch(options);
    EXPECT_EQ(host().device().machine, hasGps ? "iPhone3,1" : "iPod3,1");
    EXPECT_EQ(MotionService::shared().hasSource(), hasAccelerometer);
    EXPECT_EQ(hardware_->usesSimulatedRunner(), isSimulated);
    EXPECT_EQ(hardware_->windowTitle(), isSimulated ? u"Velora (simulated runner)"_s : u"Velora"_s);
  }
}

TEST_F(HardwareServicesTest, TheTitleSaysWhichSensorsAreReal) {
  const struct {
    bool hasRealPositions, hasRealAcceleration;
    QString title;
  } cases[] = {
      {true, true, u"Velora (real GPS and accelerometer)"_s},
      {true, false, u"Velora (real GPS)"_s},
      {false, true, u"Velora (real accelerometer)"_s},
      {false, false, u"Velora"_s},
  };
  for (const auto& [hasRealPositions, hasRealAcceleration, title] : cases) {
    // The free function takes plain flags, so the titles can be checked without any real sensor.
    EXPECT_EQ(windowTitle({.hasRealPositions = hasRealPositions, .hasRealAcceleration = hasRealAcceleration}), title);
  }
}

TEST_F(HardwareServicesTest, AnIioTreeStandsInForTheAccelerometerAndTheRunnerHearsOnceOfOneThatFails) {
  const QString root = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), {}, {0, 0, 0, -1});
  // Another program holds the buffer, so the counts are polled on the virtual clock.
  platform_.folder.write("phone/devices/iio:device0/buffer/enable", "1");
  std::vector<std::string> told;
  launch({.iioDir = root});
  MotionService::shared().setProblemListener([&](const QString& problem) { told.push_back(problem.toStdString()); });
  platform_.loop.advance(1);
  // One second at 49.5 samples a second gives 49 whole samples.
  EXPECT_EQ(sampleCount_, 49);
  EXPECT_EQ(host().device().machine, "iPod3,1");
  EXPECT_TRUE(told.empty());

  // The device disappears while in use, and the count must then stay at 49 through the next ten
  // seconds.
  std::filesystem::remove_all(platform_.folder / "phone/devices/iio:device0");
  platform_.loop.advance(10);
  // Both listeners write to `told`, so a problem that the first heard and the second was told
  // again would show up twice.
  MotionService::shared().setProblemListener([&](const QString& problem) { told.push_back(problem.toStdString()); });

  EXPECT_EQ(sampleCount_, 49);
  EXPECT_THAT(told, ElementsAre(HasSubstr("stopped (it was disconnected)")));
}

// Each pass starts with an empty device folder and lets the accelerometer appear only once a run
// has begun. Both passes have to find it and feed the engine; only the title differs.
TEST_F(HardwareServicesTest,
       AnAccelerometerThatTheTreeGetsDuringARunFeedsTheEngineAndTheTitleSaysSoUnlessTheRunnerIsSimulated) {
  for (const bool isSimulated : {false, true}) {
    SCOPED_TRACE(isSimulated ? "simulated" : "machine's");
    const std::filesystem::path phone = platform_.folder / (isSimulated ? "simulated" : "phone");
    std::filesystem::create_directories(phone / "devices");
    sampleCount_ = 0;
    launch({.sensors = isSimulated ? Options::Sensors::Simulated : Options::Sensors::Automatic,
            .iioDir = test::toQString(phone / "devices")});
    int found = 0;
    MotionService::shared().setSourceListener([&] { ++found; });
    MotionService::shared().beginRun(false);
    platform_.loop.advance(2);
    const QString titleBefore = hardware_->windowTitle();

    iio_tree::writeTree(test::toQString(phone), {}, {0, 0, 0, -1});
    // As in the test above, a buffer in use makes the counts come by polling on the virtual clock.
    platform_.folder.write(std::string(isSimulated ? "simulated" : "phone") + "/devices/iio:device0/buffer/enable",
                           "1");
    platform_.loop.advance(2);

    EXPECT_EQ(found, 1);
    // A lower bound, because the device is found at some point within the two seconds and samples
    // only from then on.
    EXPECT_GE(sampleCount_, 49);
    EXPECT_EQ(titleBefore, isSimulated ? u"Velora (simulated runner)"_s : u"Velora"_s);
    // The simulated runner's launch keeps its title, which says that its sensors are not the phone's.
    EXPECT_EQ(hardware_->windowTitle(),
              isSimulated ? u"Velora (simulated runner)"_s : u"Velora (real accelerometer)"_s);
    // Ends the run before the next pass launches new services.
    MotionService::shared().endRun();
  }
}

TEST_F(HardwareServicesTest, AnIioTreeThatCannotBeUsedIsToldAtOnceAndOnlyOnce) {
  const QString root = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), {});
  platform_.folder.write("phone/devices/iio:device0/in_accel_scale", "0");
  // The file only makes the folder exist; there is no device in it.
  platform_.folder.write("empty/unused", "");
  const std::pair<QString, const char*> cases[] = {
      {root, "cannot be read (iio:device0 has a scale of 0)"},
      {test::toQString(platform_.folder / "empty"), "has no accelerometer"},
  };
  for (const auto& [tree, problem] : cases) {
    std::vector<std::string> told;
    altitudes_.clear();
    launch({.sensors = Options::Sensors::Simulated, .iioDir = tree});
    MotionService::shared().setProblemListener([&](const QString& text) { told.push_back(text.toStdString()); });
    platform_.loop.advance(1);
    MotionService::shared().setProblemListener([&](const QString& text) { told.push_back(text.toStdString()); });

    // An unusable tree is not replaced by the simulated accelerometer, even though simulated
    // sensors were asked for. The positions still come.
    EXPECT_FALSE(MotionService::shared().hasSource());
    EXPECT_EQ(sampleCount_, 0);
    EXPECT_FALSE(altitudes_.empty());
    EXPECT_THAT(told, ElementsAre(HasSubstr(problem)));
  }
}

// The altitude rises from 0 to 8 in 8 seconds, so each fix carries its own trace second. Fixes 0
// and 1 come before the signal is lost at 1.5; 2 and 3 are missed; 4 follows its return at 3.5.
// The relaunch at 7.5 begins with 7, then gives 8, where the trace ends. Passing the same start
// both times is what keeps the trace from beginning again.
TEST_F(HardwareServicesTest, ATraceGoesOnThroughALostSignalAndARestart) {
  const Options options{.gpsTrace = trace("gps.csv", "t,lat,lon,alt\n0,0,0,0\n8,0,0,8")};
  const Date start = Date::now();
  launch(options, start);
  const std::string identifier = host().device().identifier;
  platform_.loop.advance(1.5);
  HardwareServices::fireEvent(u"gps-lost"_s);
  platform_.loop.advance(2);
  HardwareServices::fireEvent(u"gps-back"_s);
  platform_.loop.advance(1);

  hardware_.reset();
  platform_.loop.advance(3);
  platform_.restart();
  launch(options, start);
  platform_.loop.advance(60);

  EXPECT_THAT(altitudes_, ElementsAre(0, 1, 4, 7, 8));
  // The identifier has to outlive the restart, so it cannot be made afresh at each launch.
  EXPECT_EQ(host().device().identifier, identifier);
}

TEST_F(HardwareServicesTest, TheSimulatedRunnerFeedsTheEngineAtItsRatesUntilItStopsListening) {
  launch();
  // 100.01 seconds at 49.5 a second make 4950 whole samples, and one fix a second from 0 to 100
  // makes 101. The extra hundredth keeps the last ones clear of the boundary. The ten seconds
  // after the stop must add nothing.
  platform_.loop.advance(100.01);
  host().stopAccelerometerUpdates();
  host().stopUpdatingLocation();
  platform_.loop.advance(10);

  EXPECT_EQ(sampleCount_, 4950);
  EXPECT_EQ(altitudes_.size(), 101U);
}

// The restart at 3 moves the first firing from 5 to 8, and the restart inside the callback brings
// the second at 13. That one destroys the timer while its own callback is running, so the timer
// must not touch itself after the call.
TEST_F(HardwareServicesTest, AnEngineTimerCanBeRestartedAndDroppedByItsOwnCallback) {
  launch();
  std::vector<double> firings;
  std::unique_ptr<engine::Timer> timer = host().startTimer(5, engine::Timer::Mode::Once, [&] {
    firings.push_back(platform_.loop.uptime());
    if (firings.size() == 1) {
      timer->restart();
    } else {
      timer.reset();
    }
  });
  platform_.loop.advance(3);
  timer->restart();
  platform_.loop.advance(60);

  EXPECT_THAT(firings, ElementsAre(8, 13));
}

}  // namespace
}  // namespace velora::platform
