/*
 * Checks what the app asks of the session's desktop over D-Bus, and how it takes the answers, with
 * mocked notification and screen saver services on a private bus. Bus messages arrive in real
 * time, so the tests wait for them rather than rely on the simulated loop alone. To show that
 * something does not happen, they wait on a condition that is never true, which gives stray
 * messages a fixed time to turn up.
 */
#include <QDBusMessage>
#include <QWindow>

#include "platform/device/desktop.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/device/local_notifications.h"
#include "platform/log_history.h"
#include "support/bus/private_bus.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

const QString kNotificationsPath = u"/org/freedesktop/Notifications"_s;
const QString kScreenSaverPath = u"/org/freedesktop/ScreenSaver"_s;
const QString kNoScreenSaver = u"cannot keep the screen on"_s;

// The log may already hold such messages from earlier tests, so callers compare with a count taken
// beforehand.
qsizetype messagesSaying(const QString& words) {
  return std::ranges::count_if(logHistory(), [&](const LogEntry& entry) { return entry.message.contains(words); });
}

/// The desktop of the session, over a bus of the test's own.
class DesktopServicesTest : public testing::Test {
protected:
  void listenForProblems() {
    desktop_->setProblemListener([this](const QString& title, const QString& problem) {
      told_.push_back((title + u": "_s + problem).toStdString());
    });
  }

  test::PrivateBus& bus_ = test::PrivateBus::session();
  test::TestPlatform platform_;
  LifeCycle lifeCycle_;
  // Device and LocalNotifications are handed a reference to this desktop, so it must be declared
  // before them to outlive them.
  std::unique_ptr<Desktop> desktop_ = makeSessionDesktop();
  Device device_{*desktop_, /*hasGps=*/false};
  LocalNotifications notifications_{*desktop_};
  std::vector<std::string> told_;
};

class NotificationsTest : public DesktopServicesTest {
protected:
  NotificationsTest() {
    notifications_.onReceived = [this](const LocalNotification& notification) {
      received_.append(notification.alertBody);
    };
  }

  void present(const QString& body, const QString& action) {
    notifications_.presentNow({.alertBody = body, .alertAction = action, .userInfo = Value()});
  }

  // Members of the base class are built first, so the daemon comes onto the bus after the desktop
  // was made.
  test::BusMock daemon_{bus_, u"org.freedesktop.Notifications"_s, u"notification_daemon"_s};
  QStringList received_;
};

TEST_F(NotificationsTest, ANotificationInTheBackgroundReachesTheDaemonAndAClickOnItOrItsButtonBringsTheWindowBack) {
  QWindow window;
  window.show();
  const QString paused = u"Your run is paused. Open the app to resume."_s;
  const QString weak = u"Weak GPS signal!"_s;
  // Notifications go to the daemon while the app is in the background; in front they are handed to
  // onReceived instead.
  lifeCycle_.enterBackground();

  present(paused, u"Resume"_s);
  present(weak, {});

  ASSERT_TRUE(daemon_.waitForCalls(kNotificationsPath, u"Notify"_s, 2));
  const QList<QVariantList> notified = daemon_.calls(kNotificationsPath, u"Notify"_s);
  // Notify takes eight arguments by the desktop specification, with the application's name at 0,
  // the body at 4 and the actions at 5.
  ASSERT_EQ(notified[0].size(), 8);
  EXPECT_EQ(notified[0][0].toString(), u"Velora"_s);
  EXPECT_EQ(notified[0][4].toString(), paused);
  const QStringList actions = notified[0][5].toStringList();
  // Actions alternate between key and label, so a button makes four entries: default with its
  // label, then the button's key at 2 and Resume at 3.
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0], u"default"_s);
  EXPECT_EQ(actions[3], u"Resume"_s);
  EXPECT_EQ(notified[1][5].toStringList().value(0), u"default"_s);

  // Another program's clicks on ours, and the daemon's on a notification of another program's.
  QDBusConnection other = QDBusConnection::connectToBus(bus_.address(), u"other"_s);
  // The number and keys are right, but the sender is not the daemon, so these clicks must be
  // ignored.
  for (const QString& action : {u"default"_s, actions[2]}) {
    other.send(QDBusMessage::createSignal(kNotificationsPath, u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s)
               << 1U << action);
  }
  // Now the sender is right, but 7 is not the number of either notification shown.
  daemon_.emitSignal(kNotificationsPath, u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s, u"us"_s,
                     {7U, u"default"_s});
  test::waitUntil([] { return false; }, 200);
  EXPECT_THAT(received_, testing::IsEmpty());
  QDBusConnection::disconnectFromBus(u"other"_s);

  // The daemon numbers the notifications from 1.
  const struct {
    uint notification;
    QString action;
    QString opened;
  } clicks[] = {{1U, actions[2], paused}, {1U, u"default"_s, paused}, {2U, u"default"_s, weak}};
  // Notification 1 is clicked twice, so it must still be known after its first click. Each round
  // starts minimised and in the background, or the effect of the click before would pass for this
  // one's.
  for (const auto& [notification, action, opened] : clicks) {
    received_.clear();
    window.setWindowStates(Qt::WindowMinimized);
    lifeCycle_.enterBackground();
    daemon_.emitSignal(kNotificationsPath, u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s, u"us"_s,
                       {notification, action});
    ASSERT_TRUE(test::waitUntil([&] { return !received_.isEmpty(); })) << action.toStdString();
    // Goes on waiting after the first arrival, so that a click delivered twice would fail the
    // comparison.
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(received_, QStringList{opened}) << action.toStdString();
    EXPECT_EQ(lifeCycle_.state(), ApplicationState::Active);
    EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowMinimized));
  }
}

TEST_F(NotificationsTest, InFrontNothingReachesTheDaemon) {
  present(u"Weak GPS signal!"_s, u"Reopen"_s);
  platform_.loop.advance(1);
  test::waitUntil([] { return false; }, 200);

  EXPECT_EQ(received_, QStringList{u"Weak GPS signal!"_s});
  EXPECT_THAT(daemon_.calls(kNotificationsPath, u"Notify"_s), testing::IsEmpty());
}

TEST_F(NotificationsTest, WithoutADaemonTheRunnerIsToldOnce) {
  const QString words = u"cannot show notifications"_s;
  const qsizetype before = messagesSaying(words);
  listenForProblems();
  // With the daemon gone neither notification can be shown, and the two together must give one log
  // entry and one message to the listener.
  daemon_.stop();
  lifeCycle_.enterBackground();

  present(u"first"_s, {});
  present(u"second"_s, u"Resume"_s);

  EXPECT_TRUE(test::waitUntil([&] { return messagesSaying(words) > before; }));
  test::waitUntil([] { return false; }, 200);
  EXPECT_EQ(messagesSaying(words), before + 1);
  EXPECT_THAT(told_, testing::ElementsAre(testing::HasSubstr("Notifications: Velora cannot show notifications")));
}

class ScreenSaverTest : public DesktopServicesTest {
protected:
  // Each mock numbers its cookies from a different start, which tells which screen saver a cookie
  // came from.
  static QString screenSaver(int firstCookie) { return u"{\"first_cookie\": %1}"_s.arg(firstCookie); }

  /// The cookies handed to `method` so far.
  static QList<uint> cookies(const test::BusMock& saver, const QString& method) {
    QList<uint> cookies;
    for (const QVariantList& arguments : saver.calls(kScreenSaverPath, method)) {
      cookies.append(arguments.value(0).toUInt());
    }
    return cookies;
  }

  const QString template_ = test::toQString(test::sourcePath("tests/platform/bus/screen_saver.py"));
};

TEST_F(ScreenSaverTest, ARunKeepsTheScreenOnUntilItEndsAlsoWhenTheScreenSaverStartsAgain) {
  const qsizetype warnings = messagesSaying(kNoScreenSaver);
  listenForProblems();
  std::optional<test::BusMock> saver;
  saver.emplace(bus_, u"org.freedesktop.ScreenSaver"_s, template_, screenSaver(7));

  device_.setIdleTimerDisabled(true);
  ASSERT_TRUE(saver->waitForCalls(kScreenSaverPath, u"Inhibit"_s, 1));
  EXPECT_EQ(saver->calls(kScreenSaverPath, u"Inhibit"_s).value(0).value(0).toString(), u"Velora"_s);

  // The screen saver ends and another starts while the run goes on.
  saver.reset();
  // setIdleTimerDisabled is not called again, so this Inhibit has to come from noticing the new
  // service on the bus.
  saver.emplace(bus_, u"org.freedesktop.ScreenSaver"_s, template_, screenSaver(100));
  ASSERT_TRUE(saver->waitForCalls(kScreenSaverPath, u"Inhibit"_s, 1));

  device_.setIdleTimerDisabled(false);
  ASSERT_TRUE(saver->waitForCalls(kScreenSaverPath, u"UnInhibit"_s, 1));
  // 100 came from the second screen saver; 7 belonged to the one that ended and means nothing
  // here.
  EXPECT_EQ(cookies(*saver, u"UnInhibit"_s), QList<uint>{100});
  test::waitUntil([] { return false; }, 200);
  EXPECT_EQ(saver->calls(kScreenSaverPath, u"Inhibit"_s).size(), 1);
  EXPECT_EQ(messagesSaying(kNoScreenSaver), warnings);
  EXPECT_THAT(told_, testing::IsEmpty());
}

TEST_F(ScreenSaverTest, AScreenSaverThatComesDuringARunIsAskedAndTheRunnerWasToldOnce) {
  const qsizetype before = messagesSaying(kNoScreenSaver);

  // The screen is asked for twice with no screen saver there, yet the log must gain a single
  // warning, as the count at the end shows.
  device_.setIdleTimerDisabled(true);
  device_.setIdleTimerDisabled(false);
  device_.setIdleTimerDisabled(true);
  EXPECT_TRUE(test::waitUntil([&] { return messagesSaying(kNoScreenSaver) > before; }));
  // Told before anyone listens, it is told to the first who does.
  listenForProblems();
  // No wait is needed here: the stored problem is delivered as the listener is set.
  EXPECT_THAT(told_, testing::ElementsAre(testing::HasSubstr("Screen Saver: Velora cannot keep the screen on")));

  const test::BusMock saver(bus_, u"org.freedesktop.ScreenSaver"_s, template_, screenSaver(3));
  ASSERT_TRUE(saver.waitForCalls(kScreenSaverPath, u"Inhibit"_s, 1));
  device_.setIdleTimerDisabled(false);
  ASSERT_TRUE(saver.waitForCalls(kScreenSaverPath, u"UnInhibit"_s, 1));
  EXPECT_EQ(cookies(saver, u"UnInhibit"_s), QList<uint>{3});
  EXPECT_EQ(messagesSaying(kNoScreenSaver), before + 1);
  EXPECT_EQ(told_.size(), 1);
}

}  // namespace
}  // namespace velora::platform
