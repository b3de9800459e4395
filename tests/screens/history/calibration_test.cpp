/*
 * Records runs with the real engine on a simulated clock, corrects their distance and checks what
 * the engine learns from it. The fixture makes one indoor run before each test and is itself the
 * delegate that collects the answers to the calibration offer. The tests go from the offer through
 * the distance picker to the effect of repeated and refused corrections on later runs.
 */
#include "engine/activity_engine.h"
#include "engine/recording/activity_recorder.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "screens/history/calibration/calibrate_run_controller.h"
#include "screens/history/calibration/calibration_driver_controller.h"
#include "support/app/app_test.h"

namespace velora::screens {
namespace {

using engine::ActivityEngine;
using model::Workout;

class Calibration : public test::AppTest, public CalibrationDriverControllerDelegate {
protected:
  void SetUp() override {
    platform::UserDefaults::standard().set(model::kUDDistanceUnits, 1);
    launch();
    ActivityEngine::setOption(engine::EngineOption::LocationMode, "2");
    run = runIndoors();
  }
  void TearDown() override { run.reset(); }

  // The recording's id ties the workout to what the engine records. The clock moves by 400 seconds
  // between start and finish, and the totals can be filled only after the recording is finished.
  model::Ref<Workout> runIndoors() {
    const auto workout = Workout::currentOrNewWorkout();
    workout->recordingID = QString::fromStdString(ActivityEngine::getActivityRecorder()->startNewRecording()->getId());
    loop.advance(400);
    workout->recording()->finish();
    workout->fillTotalsFromRecording();
    return workout;
  }
  /// By what factor the engine now measures the same runner longer than at first.
  double learntFactor() { return runIndoors()->distance() / run->recordedDistance(); }
  void present(ui::ScreenPtr screen) {
    application->window().present(std::move(screen));
    settle();
  }
  void calibrationDriver(CalibrationDriverController& /*offer*/, bool shouldCalibrate) override {
    answers << shouldCalibrate;
  }

  model::Ref<Workout> run;
  QList<bool> answers;
};

TEST_F(Calibration, TheOfferTellsItsDelegate) {
  const auto offer = std::make_shared<CalibrationDriverController>(run);
  offer->setDelegate(this);
  present(offer);
  shot(u"calibration-offer"_s);
  // The large figure is read as the distance that it is.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Contains(u"Distance 1.34 km"_s));
  // The offer is still there after the first answer, so both buttons are tried on the same one; it
  // is gone after "Not Now".
  tap(u"Calibrate"_s);
  tap(u"Not Now"_s);
  EXPECT_EQ(answers, (QList{true, false}));
  EXPECT_FALSE(shows(u"Fine-Tune Your Run"_s));
}

TEST_F(Calibration, ThePickerOpensRoundedDownAndStoresTheMiddleOfAHundredth) {
  // 1299 m opens as 1.29 km and not as 1.30. Done then stores 1295 m, halfway between 1290 and
  // 1300.
  run->distance = 1299;
  present(std::make_shared<CalibrateRunController>(run));
  shot(u"calibration-picker"_s);
  EXPECT_TRUE(shows(u"1.29 km"_s));
  // A screen reader hears the figure as the run's distance, and the drums with what they count.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Contains(u"Distance 1.29 km"_s));
  EXPECT_EQ(readerNames(QAccessible::SpinBox), (QStringList{u"Kilometers"_s, u"Hundredths"_s}));
  tap(u"Done"_s);
  EXPECT_NEAR(run->distance(), 1295, 0.01);
  EXPECT_FALSE(shows(u"How far"_s));
}

TEST_F(Calibration, ASecondCorrectionReplacesTheFirstUnlessItIsRefused) {
  ASSERT_TRUE(run->calibrateWithDistance(run->recordedDistance() * 0.85));
  ASSERT_TRUE(run->calibrateWithDistance(run->recordedDistance() * 1.15));
  const double learnt = learntFactor();
  // If the second correction were applied on top of the first, the factor would be near 0.85 *
  // 1.15 = 0.98. Above 1.05, only the second can be in force.
  EXPECT_GT(learnt, 1.05);

  const double corrected = run->distance();
  const double recorded = run->recordedDistance();
  // Holds the wheel to a distance that no stride is short enough for.
  run->recordedDistance = recorded / 200;
  present(std::make_shared<CalibrateRunController>(run));
  tap(u"Done"_s);
  EXPECT_TRUE(shows(u"Your calibration distance is too far off."_s));
  // Put back before learntFactor runs again, since that divides by this distance.
  run->recordedDistance = recorded;
  // A refused correction changes neither the run's distance nor, but for the small spread between
  // recordings, what the engine has learnt.
  EXPECT_EQ(run->distance(), corrected);
  EXPECT_NEAR(learntFactor(), learnt, 0.02);
}

}  // namespace
}  // namespace velora::screens
