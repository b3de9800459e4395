/*
 * Checks what a launch does with the state it finds, such as stored runs, old documents, a damaged
 * database, a faulty sensor or a due reminder. Tests prepare that state in the database, the
 * settings or the temporary folder and then launch or restart. In some of them a second start
 * shows that one-time work is not repeated.
 */
#include "model/activity/engine_adapters.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "model/settings/settings_keys.h"
#include "platform/device/push_notifications.h"
#include "screens/routes.h"
#include "services/sync/session.h"
#include "support/app/app_test.h"
#include "ui/shell/tab_screen.h"

namespace velora::app {
namespace {

using model::Workout;
using platform::UserDefaults;

class Launch : public test::AppTest {
protected:
  static void addRun(double meters, qint64 serviceID = Workout::kNotUploaded) {
    const auto run = Workout::create();
    run->date = platform::Date::now();
    run->distance = meters;
    run->duration = 600;
    run->serviceID = serviceID;
    Workout::save();
  }

  static QString historyBadge() { return screens::Routes::shared().tabBarController().tab(1).badge; }
  bool exists(std::string_view path) const { return std::filesystem::exists(folder / path); }
};

TEST_F(Launch, MarksAFreshInstallationOnly) {
  EXPECT_EQ(model::previousBundleVersion(), u"-1"_s);
  // Without its key the version reads as empty rather than -1, which shows that the mark is not
  // written a second time.
  UserDefaults::standard().remove(model::kUDPreviousBundleVersion);
  quit();
  EXPECT_EQ(model::previousBundleVersion(), u""_s);
}

TEST_F(Launch, DropsRunsTooShortToKeepAndCountsTheUnsyncedOnes) {
  // The 5 m run is dropped. Of the two that stay, only the 5000 m run lacks a service ID, so the
  // badge is 1.
  addRun(5);
  addRun(5000);
  addRun(3000, 17);
  launch();
  EXPECT_EQ(Workout::count(), 2);
  EXPECT_EQ(historyBadge(), u"1"_s);
  wait(3);
  EXPECT_TRUE(UserDefaults::standard().boolean(model::kUDLocationEnabled));
}

TEST_F(Launch, TidiesDocumentsOnce) {
  folder.write("Documents/avatar.jpg", "");
  folder.write("Documents/run.xml", "");
  launch();
  EXPECT_TRUE(exists("Caches/avatar.jpg"));
  EXPECT_FALSE(exists("Documents/run.xml"));
  // The same name is written again, and survives the restart because the tidying has already been
  // done.
  folder.write("Documents/run.xml", "");
  restart();
  EXPECT_TRUE(exists("Documents/run.xml"));
}

TEST_F(Launch, TellsOfADamagedDatabaseAndGoesOn) {
  options.dataDir = test::toQString(folder / "damaged");
  folder.write("damaged/Documents/merged_model.sqlite", std::string(4096, 'x'));
  restart();
  EXPECT_TRUE(shows(u"merged_model.sqlite.damaged"_s));
  // Long enough not to be dropped at the next launch, so a count of 1 shows that runs are kept
  // again after the damage.
  addRun(5000);
  restart();
  EXPECT_EQ(Workout::count(), 1);
}

TEST_F(Launch, TellsOnceOfAnAccelerometerThatCannotBeReadAndGoesOn) {
  folder.write("iio/iio:device0/in_accel_x_raw", "1");
  folder.write("iio/iio:device0/in_accel_y_raw", "1");
  folder.write("iio/iio:device0/in_accel_z_raw", "1");
  // Raw readings are multiplied by the scale, so a scale of 0 would turn all of them into 0.
  folder.write("iio/iio:device0/in_accel_scale", "0");
  options.iioDir = test::toQString(folder / "iio");
  quit();
  launch();
  EXPECT_TRUE(shows(u"The accelerometer cannot be read (iio:device0 has a scale of 0)"_s));
  tap(u"OK"_s);
  wait(3);
  EXPECT_FALSE(shows(u"accelerometer"_s));
  EXPECT_TRUE(shows(u"Start a New Run"_s));
}

TEST_F(Launch, OffersADueReminderOnce) {
  UserDefaults::standard().set(model::kUDReminderOriginalDate, loop.now() - 7 * 86400);
  // One second in the past, so the reminder is already due, while the original date seven days
  // back gives the "1 week" of the text.
  UserDefaults::standard().set(model::kUDReminderTriggerDate, loop.now() - 1);
  UserDefaults::standard().set(model::kUDReminderSettings, platform::Dictionary{{model::kUDDoMoreMode, 2}});
  launch();
  EXPECT_TRUE(shows(u"It has been 1 week since your Challenge Me run of"_s));
  tap(u"Run it"_s);
  EXPECT_EQ(UserDefaults::standard().integer(model::kUDDoMoreMode), 2);
  restart();
  EXPECT_FALSE(shows(u"Reminder"_s));
}

TEST_F(Launch, TheSensorsRestInTheBackground) {
  launch();
  platform::HardwareServices::fireEvent(u"background"_s);
  EXPECT_FALSE(engine::ActivityEngine::getActivityMonitor()->isMonitoring());
  platform::HardwareServices::fireEvent(u"foreground"_s);
  EXPECT_TRUE(engine::ActivityEngine::getActivityMonitor()->isMonitoring());
}

}  // namespace
}  // namespace velora::app
