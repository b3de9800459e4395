/*
 * Exercises the services that share one position source or one acceleration source among several
 * users, checking what the source is asked for and what the users and listeners are told. Managers
 * and accelerometers are created without being handed a service, so in these tests the service is
 * constructed before its users start. Some tests replay a simulated runner and move time by
 * advancing the platform's loop; others use stub sources whose callbacks the test calls itself,
 * standing in for hardware. Failures are followed through to error codes, a standing problem, or
 * sentences for the runner.
 */
#include "platform/sensors/location_service.h"
#include "platform/sensors/motion_service.h"
#include "platform/simulation/traces/replayed_sources.h"
#include "platform/simulation/traces/simulated_runner.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so no loop time or runner carries over. The
// platform is declared first and so outlives the runner when the members are destroyed.
class SensorServicesTest : public testing::Test {
protected:
  test::TestPlatform platform_;
  std::shared_ptr<SimulatedRunner> runner_ = std::make_shared<SimulatedRunner>();
};

TEST_F(SensorServicesTest, TheReceiverServesTheMostDemandingManagerAndRestsWithoutOne) {
  // Logs each request in order, with 0 marking a stop, so one list shows both the accuracies asked
  // for and when the receiver rests.
  struct Receiver : PositionSource {
    void start(double accuracy) override { requests.push_back(accuracy); }
    void stop() override { requests.push_back(0); }
    std::vector<double> requests;
  };
  // The service owns the stub; this raw pointer is only for looking at it and is valid while the
  // service lives.
  auto* receiver = new Receiver;
  LocationService service{std::unique_ptr<PositionSource>(receiver)};

  LocationManager coarse;
  coarse.setDesiredAccuracy(3000);
  coarse.startUpdatingLocation();
  // Starting a manager that already runs must not reach the receiver: the expected list has a
  // single 3000 before the finer request.
  coarse.startUpdatingLocation();
  // The temporary manager is destroyed at the end of this statement. Its default accuracy raises
  // the request to the best, and its end lowers it to 3000 again without an explicit stop.
  LocationManager().startUpdatingLocation();
  coarse.stopUpdatingLocation();

  EXPECT_THAT(receiver->requests, ElementsAre(3000, engine::kLocationAccuracyBest, 3000, 0));
}

TEST_F(SensorServicesTest, AManagerMayEndItselfOnItsFirstFixWhileAnotherGoesOn) {
  LocationService service(replayPositions(runner_, Date::now()));
  auto probe = std::make_unique<LocationManager>();
  // The callback destroys the manager that is calling it, so the service must survive losing a
  // user in the middle of a delivery and still serve the next one.
  probe->onFix = [&](const PositionFix&) { probe.reset(); };
  probe->startUpdatingLocation();
  std::vector<double> ages;
  LocationManager manager;
  manager.onFix = [&](const PositionFix& fix) { ages.push_back(Date::now().secondsSince1970() - fix.utcSec); };
  manager.startUpdatingLocation();

  // Starting must not deliver a fix from within the call; the first comes only when the loop
  // turns.
  EXPECT_TRUE(ages.empty());
  platform_.loop.advance(2.5);

  EXPECT_FALSE(probe);
  EXPECT_THAT(ages, ElementsAre(0, 0, 0));
}

TEST_F(SensorServicesTest, DeniedAccessAndAMissingReceiverFailOnceOnALaterTurn) {
  for (const bool hasReceiver : {true, false}) {
    LocationService service(hasReceiver ? replayPositions(runner_, Date::now()) : nullptr);
    // Access is denied only in the pass that has a receiver, so each pass has one cause: denial
    // gives code 1, a missing receiver code 0.
    service.setAccessDenied(hasReceiver);
    std::vector<int> codes;
    LocationManager manager;
    manager.onFix = [](const PositionFix&) { ADD_FAILURE(); };
    manager.onError = [&](LocationError error) { codes.push_back(static_cast<int>(error)); };
    manager.startUpdatingLocation();

    EXPECT_TRUE(codes.empty());
    platform_.loop.advance(5);
    EXPECT_THAT(codes, ElementsAre(hasReceiver ? 1 : 0));
    // A device without a receiver has nothing to mend.
    EXPECT_EQ(service.problem(), hasReceiver ? std::optional(PositionFailure::Refused) : std::nullopt);
  }
}

TEST_F(SensorServicesTest, AFailureOfTheSourceStandsUntilAFixComesAndOnlyARefusalIsADenial) {
  struct Receiver : PositionSource {
    void start(double) override {}
    void stop() override {}
  };
  auto* receiver = new Receiver;
  LocationService service{std::unique_ptr<PositionSource>(receiver)};
  std::vector<int> codes;
  LocationManager manager;
  manager.onError = [&](LocationError error) { codes.push_back(static_cast<int>(error)); };
  manager.startUpdatingLocation();

  // A service that does not answer yet has not failed, and a manager that takes the first failure for location off,
  // as the launch's check does, waits on for its positions.
  for (const PositionFailure failure :
       {PositionFailure::Silent, PositionFailure::Refused, PositionFailure::Unanswered, PositionFailure::Missing}) {
    receiver->onFailure(failure);
    EXPECT_EQ(service.problem(), failure);
  }
  receiver->onFix({.utcSec = Date::now().secondsSince1970()});

  // Four failures give three codes: Silent 0, Refused 1, Missing 0. Unanswered adds none, though
  // it still stands as the service's problem until the fix clears it.
  EXPECT_THAT(codes, ElementsAre(0, 1, 0));
  EXPECT_EQ(service.problem(), std::nullopt);
}

TEST_F(SensorServicesTest, AccelerometerUsersShareTheSamplesUntilEachStops) {
  MotionService service(replayMotion(runner_, Date::now()));
  int lasting = 0;
  int brief = 0;
  Accelerometer first;
  Accelerometer second;
  first.onSample = [&](const AccelerationSample&) {
    ++brief;
    // Stopping from within the callback must end this user's samples at once without costing the
    // other user any.
    first.stop();
  };
  second.onSample = [&](const AccelerationSample&) { ++lasting; };
  first.start();
  second.start();
  service.setUpdateInterval(0.1);

  // At 0.1 s a sample, 1.05 s holds ten; the extra half interval keeps the count away from a
  // boundary.
  platform_.loop.advance(1.05);

  EXPECT_EQ(brief, 1);
  EXPECT_EQ(lasting, 10);
}

TEST_F(SensorServicesTest, AnAccelerometerThatCannotBeReadIsToldInTheWordsOfTheRunThereIs) {
  struct Failing : AccelerationSource {
    void start(double) override {}
    void stop() override {}
  };
  // Between runs, as at Home, where the engine reads it too, the next run may be indoors, with no GPS to go on by.
  const std::string eitherRun =
      "so no steps are counted until it reads again: an outdoor run goes on by GPS alone "
      "meanwhile, and an indoor one measures nothing.";
  const struct {
    std::optional<bool> isIndoors;
    std::string told;
  } cases[] = {
      {std::nullopt, "The accelerometer stopped (it was disconnected), " + eitherRun},
      {false,
       "The accelerometer stopped (it was disconnected), so steps are no longer counted: the run goes on by "
       "GPS alone."},
      {true,
       "The accelerometer stopped (it was disconnected), so steps are no longer counted: this indoor run "
       "measures nothing until it reads again."},
  };
  for (const auto& [isIndoors, expected] : cases) {
    auto failing = std::make_unique<Failing>();
    // Taken before the move, as the service then owns the source; the reference stays good because
    // the object itself does not move.
    AccelerationSource& source = *failing;
    MotionService service(std::move(failing));
    std::vector<std::string> told;
    service.setProblemListener([&](const QString& text) { told.push_back(text.toStdString()); });
    Accelerometer accelerometer;
    accelerometer.start();
    if (isIndoors) {
      service.beginRun(*isIndoors);
    }
    source.onFailure(u"it was disconnected"_s);
    // The same failure again must not be told twice, so one sentence is expected.
    source.onFailure(u"it was disconnected"_s);
    EXPECT_THAT(told, ElementsAre(expected));
  }

  // Known at the start, before any run.
  MotionService unreadable(nullptr, u"iio:device0/in_accel_x_raw may not be read by this user"_s);
  EXPECT_EQ(unreadable.problem().toStdString(),
            "The accelerometer cannot be read (iio:device0/in_accel_x_raw may not be read by this user), so no steps "
            "are counted until it can: an outdoor run goes on by GPS alone meanwhile, and an indoor one measures "
            "nothing.");
}

// Told that the accelerometer stopped, the runner hears once that it counts again, with its first sample, and so for an
// accelerometer found after the start; a stop that nobody was told of has nothing to take back.
TEST_F(SensorServicesTest, AProblemToldIsTakenBackOnceTheAccelerometerReadsAgain) {
  struct Failing : AccelerationSource {
    void start(double) override {}
    void stop() override {}
  };
  int told = 0;
  int takenBack = 0;
  {
    auto failing = std::make_unique<Failing>();
    AccelerationSource& source = *failing;
    MotionService service(std::move(failing));
    Accelerometer accelerometer;
    accelerometer.start();
    source.onFailure(u"it was disconnected"_s);
    service.setRecoveryListener([&] { ++takenBack; });
    // This failure came before any problem listener was set, so the sample that ends it must not
    // announce a recovery.
    source.onSample({});
    EXPECT_EQ(takenBack, 0) << "nobody was told";
    service.setProblemListener([&](const QString&) { ++told; });
    source.onFailure(u"it was disconnected"_s);
    source.onSample({});
    // Only the first sample after a told failure counts as the recovery; this one must leave the
    // count at 1.
    source.onSample({});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(takenBack, 1);
    EXPECT_TRUE(service.problem().isEmpty());
  }
  MotionService unreadable(nullptr, u"it may not be read"_s);
  unreadable.setProblemListener([&](const QString&) { ++told; });
  unreadable.setRecoveryListener([&] { ++takenBack; });
  // No accelerometer is started and no sample is sent here, so finding a source is enough to take
  // the problem back. Both counters go on from 1 to 2.
  unreadable.lookForSource([] { return std::make_unique<Failing>(); });
  unreadable.beginRun(/*isIndoors=*/true);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(takenBack, 2) << "found at the run's beginning";
}

}  // namespace
}  // namespace velora::platform
