/*
 * Checks what signing in, signing out and updating do to a member's runs, files and push
 * registration. Each test starts from a launched, signed-in application. Local runs are written
 * straight to the database, and effects are read from stored settings, files and the test server's
 * records and requests.
 */
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "model/settings/settings_keys.h"
#include "platform/device/push_notifications.h"
#include "screens/routes.h"
#include "services/sync/session.h"
#include "support/app/tag_test.h"

namespace velora::app {
namespace {

using model::Workout;
using platform::UserDefaults;
using sync::VLSession;

class Account : public test::TagTest {
protected:
  Account() {
    launch();
    signIn();
  }

  static void addRun(qint64 serviceID) {
    const auto run = Workout::create();
    run->date = platform::Date::now();
    run->distance = 5000;
    run->duration = 1500;
    run->serviceID = serviceID;
    Workout::save();
  }

  // Counts by substring over everything received so far, so callers compare a count from before
  // with one from after.
  size_t requestsTo(const QByteArray& pathPart) const {
    return std::ranges::count_if(standin.server.received(),
                                 [&](const standin::Request& request) { return request.target.contains(pathPart); });
  }

  // With the update's mark gone, the next launch treats that update as not yet applied.
  void restartAsIfNeverRun(const QString& update) {
    UserDefaults::standard().remove(update);
    restart();
  }
};

TEST_F(Account, TheDeviceIsRegisteredForPushesUntilTheSignOut) {
  // Two raw bytes, which the member's profile lists as the lower-case hex text 01ab.
  platform::PushNotifications::shared().issueDeviceToken("\x01\xAB");
  settle();
  auto& members = standin.server.service<standin::AccountService>(u"account"_s).members();
  const qint64 member = VLSession::session().upmId().toLongLong();
  EXPECT_TRUE(members.profile(member)[u"devices"_s].contains(u"01ab"_s));
  EXPECT_TRUE(UserDefaults::standard().boolean(model::kUDPushPrefSent));

  VLSession::session().logout();
  settle();
  EXPECT_FALSE(members.profile(member)[u"devices"_s].contains(u"01ab"_s));
  EXPECT_FALSE(UserDefaults::standard().boolean(model::kUDPushPrefSent));
}

TEST_F(Account, ASignOutTakesEveryRunAndItsRoute) {
  addRun(Workout::kNotUploaded);
  addRun(17);
  folder.write("Caches/17.json", "{}");
  VLSession::session().logout();
  EXPECT_EQ(Workout::count(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Caches/17.json"));
}

// Run 17 has a service ID and goes, while the run that was never uploaded stays. An ordinary
// sign-out would take both.
TEST_F(Account, TheSignOutForcedByAnUpdateSparesRunsThatExistNowhereElse) {
  addRun(Workout::kNotUploaded);
  addRun(17);
  restartAsIfNeverRun(u"firstRun-3.1"_s);
  EXPECT_FALSE(VLSession::session().loggedIn());
  EXPECT_EQ(UserDefaults::standard().text(u"defaultLoginMail"_s), u"ada@example.com"_s);
  ASSERT_EQ(Workout::count(), 1);
  EXPECT_FALSE(Workout::lastWorkout()->synced());
}

TEST_F(Account, OnlyANewVersionPullsTheRunsAndDropsPlaceholdersAtLaunch) {
  uploadRun({}, 5000, 1500);
  addRun(Workout::kPlaceholder);
  restart();
  EXPECT_TRUE(Workout::workoutWithID(Workout::kPlaceholder));
  // The placeholder is still stored here, yet count() leaves it out.
  EXPECT_EQ(Workout::count(), 0);

  restartAsIfNeverRun(u"version-"_s + model::currentBundleVersion());
  EXPECT_FALSE(Workout::workoutWithID(Workout::kPlaceholder));
  EXPECT_EQ(Workout::count(), 1);
}

TEST_F(Account, APullThatEmptiesTheHistoryIsRepeatedOnce) {
  const auto pullsAfterAsking = [this] {
    const size_t before = requestsTo("/me/running/runs");
    screens::Routes::shared().syncRunsFromServer();
    wait(5);
    return requestsTo("/me/running/runs") - before;
  };
  EXPECT_EQ(pullsAfterAsking(), 1);
  // Saved only on the device, so the pull removes it and leaves the history empty, which sets off
  // the second request.
  addRun(17);
  EXPECT_EQ(pullsAfterAsking(), 2);
}

}  // namespace
}  // namespace velora::app
