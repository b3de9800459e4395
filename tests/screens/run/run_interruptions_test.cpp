/*
 * Puts a run through what a phone does to it: a locked screen, the background, calls and
 * notifications. The events are sent to the shared LifeCycle and CallCenter, and the tests then
 * check whether the session runs, what is spoken and which notifications were presented. Settings
 * and the system version are put in place before the run starts.
 */
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/device/local_notifications.h"
#include "tests/screens/run/run_test.h"

namespace velora::test {
namespace {

using platform::CallState;

// Adds short ways to the shared platform objects that stand for the phone around the application.
class RunInterruptionsTest : public RunTest {
protected:
  static platform::LifeCycle& lifeCycle() { return platform::LifeCycle::shared(); }
  static platform::CallCenter& calls() { return platform::CallCenter::shared(); }
  static const std::vector<platform::LocalNotification>& notifications() {
    return platform::LocalNotifications::shared().presented();
  }
  // Locking takes the focus away and silences the motion service, but does not enter the
  // background, which tests do as a separate step.
  void lockPhone() {
    lifeCycle().resignActive();
    platform::MotionService::shared().setSilenced(true);
    wait(1);
  }
};

TEST_F(RunInterruptionsTest, RunsOnWithoutTheFocusLockedAndInTheBackground) {
  startRun();
  lockPhone();
  EXPECT_TRUE(session().running());
  lifeCycle().enterBackground();
  // kUDPauseForPhoneCall is not set in this test, so the call has to leave the run going.
  calls().takeCall();
  spoken();
  wait(330);
  EXPECT_TRUE(session().running());
  EXPECT_FALSE(spoken().isEmpty());
  calls().endCall();
  lifeCycle().becomeActive();
  wait(2);
  EXPECT_TRUE(shows(u"05:3"_s));
}

TEST_F(RunInterruptionsTest, ADialledCallPausesUntilItEndsInTheBackground) {
  set(model::kUDPauseForPhoneCall, true);
  startRun();
  wait(20);
  calls().setState(CallState::Dialing);
  settle();
  EXPECT_FALSE(session().running());
  lifeCycle().enterBackground();
  calls().setState(CallState::Connected);
  wait(60);
  calls().setState(CallState::Disconnected);
  // Checked without settling: the end of the call has to resume the run at once, though the
  // application is still in the background.
  EXPECT_TRUE(session().running());
  const double meters = session().summary().distanceMeters;
  wait(60);
  // 60 s should add about 200 m; 150 leaves room for the uneven pace.
  EXPECT_GT(session().summary().distanceMeters, meters + 150);
  EXPECT_TRUE(notifications().back().userInfo[u"callEnded"_s].toBool());
}

TEST_F(RunInterruptionsTest, ARingingPhonePausesOnlyOnceItCoversTheScreen) {
  set(model::kUDPauseForPhoneCall, true);
  startRun();
  calls().setState(CallState::Incoming);
  wait(2);
  EXPECT_TRUE(session().running());
  lifeCycle().enterBackground();
  EXPECT_FALSE(session().running());
}

TEST_F(RunInterruptionsTest, AnOldSystemPausesAnIndoorRunWhileLocked) {
  platform::Device::current().facts().systemVersion = u"4.3"_s;
  set(model::kUDRunMode, 0);
  startRun();
  wait(10);
  spoken();
  lockPhone();
  EXPECT_FALSE(session().running());
  EXPECT_EQ(spoken(), QStringList{u"pausing_workout"_s});
  ASSERT_EQ(notifications().size(), 1U);
  EXPECT_EQ(notifications()[0].alertBody, u"Your run is paused. Bring the app to the foreground to resume."_s);
  lifeCycle().becomeActive();
  EXPECT_TRUE(session().running());
}

TEST_F(RunInterruptionsTest, InTheBackgroundTheBoostSongIsOfferedByANotification) {
  giveMusic();
  set(model::kUDWorkoutMode, 1);
  set(model::kUDRunDistance, 0);
  startRun();
  wait(100);
  lifeCycle().enterBackground();
  // The background begins at about 333 m, and 270 s in all lead to about 900 m, so the offer falls
  // due while the application is hidden.
  wait(170);
  ASSERT_EQ(notifications().size(), 1U);
  platform::LocalNotifications::shared().open(notifications()[0]);
  wait(2);
  EXPECT_TRUE(session().musicManager().isPlayingBoostsong());
  EXPECT_TRUE(session().running());
}

}  // namespace
}  // namespace velora::test
