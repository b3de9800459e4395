/*
 * Fires events at the shared device services and checks what the application hears, and in which
 * order. The fixture registers itself with those services and writes their callbacks as words into
 * one list, which takeEvents() returns and empties. Time passes only when a test advances the
 * platform's loop, so deliveries can be placed before or after a change of state.
 */
#include "platform/hardware/hardware_services.h"
#include "support/audio/audio_files.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

class DeviceEventsTest : public testing::Test, public LifeCycleDelegate {
protected:
  DeviceEventsTest() {
    LifeCycle::shared().setDelegate(this);
    LocalNotifications::shared().onReceived = [this](const auto& notification) { note(notification.alertBody); };
    observations_.add(kCallStateDidChange, [this](const Notification& notification) {
      note(u"call%1"_s.arg(static_cast<int>(notification.objectAs<CallState>())));
    });
    // The word comes from the monitor's state at the time of the notification, so the monitor has
    // to be up to date before it notifies.
    observations_.add(kNetworkLinkDidChange, [this] { note(NetworkMonitor::shared().isOnline() ? "on" : "off"); });
  }

  void applicationWillResignActive() override { note("resign"); }
  void applicationDidBecomeActive() override { note("active"); }
  void applicationDidEnterBackground() override { note("background"); }
  void applicationWillEnterForeground() override { note("foreground"); }
  void applicationWillTerminate() override { note("terminate"); }

  void note(const QString& event) { events_.append(event); }
  std::string takeEvents() { return std::exchange(events_, {}).join(u' ').toStdString(); }

  test::TestPlatform platform_;
  // Needs `platform_` to be built first, since it takes its options from it.
  HardwareServices hardware_{platform_.options()};
  QStringList events_;
  Observations observations_;
};

// The rows share one application and run in order, each starting where the last one ended. The
// fourth leaves it in the background, because the end of a call brings back only an application
// that the call itself had covered. One call-start gives both call2 and call3, so the repeated one
// in the third row adds nothing.
TEST_F(DeviceEventsTest, NamedEventsPassThroughEveryStateOnce) {
  const std::pair<QString, const char*> cases[] = {
      {"foreground call-end online", ""},
      {"background background foreground", "resign background foreground active"},
      {"call-start call-start call-end", "resign background call2 call3 call0 foreground active"},
      {"background call-start call-end", "resign background call2 call3 call0"},
      {"offline offline online", "off on"},
  };
  for (const auto& [names, expected] : cases) {
    for (const QString& name : names.split(u' ')) {
      EXPECT_TRUE(HardwareServices::fireEvent(name));
    }
    EXPECT_EQ(takeEvents(), expected);
  }
  // An unknown name is refused through the result.
  EXPECT_FALSE(HardwareServices::fireEvent(u"earthquake"_s));
}

// Termination is final: neither a second one nor a move to the background may reach the delegate.
TEST_F(DeviceEventsTest, NothingFollowsTermination) {
  LifeCycle::shared().terminate();
  LifeCycle::shared().terminate();
  LifeCycle::shared().enterBackground();

  EXPECT_EQ(takeEvents(), "terminate");
}

TEST_F(DeviceEventsTest, ALocalNotificationGoesToTheApplicationInFrontAndToTheUserOtherwise) {
  LocalNotifications& notifications = LocalNotifications::shared();
  const QString sound = test::writeAudioFile(platform_.folder / "resuming.caf", 1);
  notifications.presentNow({.alertBody = "first", .soundFile = sound});
  notifications.schedule({.alertBody = "second", .soundFile = sound}, Date::now() + 1.5);
  // Even presentNow() delivers through the loop, so nothing has been heard yet.
  EXPECT_EQ(takeEvents(), "");
  platform_.loop.advance(1);
  // The second notification is due at 1.5 and the application leaves the front at 1, so the first
  // finds it in front and the second behind.
  LifeCycle::shared().enterBackground();
  platform_.loop.advance(1);

  EXPECT_EQ(takeEvents(), "first resign background");
  // Both notifications name the sound, but it is played once: the one that reaches the application
  // in front is handed over silently.
  EXPECT_EQ(AudioSession::shared().clipLog().phrasesSince(), QStringList{"resuming"});
  ASSERT_EQ(notifications.presented().size(), 1U);
  notifications.open(notifications.presented()[0]);
  // The opened notification arrives between foreground and active, so the application knows of it
  // by the time it becomes active.
  EXPECT_EQ(takeEvents(), "foreground second active");
}

TEST_F(DeviceEventsTest, APushTokenReachesOnlyAnApplicationThatHasRegistered) {
  PushNotifications& push = PushNotifications::shared();
  push.onDeviceToken = [this](const QByteArray& token) { note(token); };
  push.issueDeviceToken("token");
  platform_.loop.advance(1);
  EXPECT_EQ(takeEvents(), "");

  // The token is not issued again, so the one from before the registration must have been kept.
  push.registerForTypes(push_type::kAlert);
  platform_.loop.advance(1);
  EXPECT_EQ(takeEvents(), "token");
}

// The links come between foreground and active, and one that the handler refuses does not hold up
// the rest.
TEST_F(DeviceEventsTest, ALaterStartBringsTheApplicationToTheFrontKnowingItsLinks) {
  UrlGateway& urls = UrlGateway::shared();
  urls.onOpened = [this](const QUrl& url, const QString& source) {
    note(url.scheme() + source);
    return url.scheme() == u"velora";
  };
  LifeCycle::shared().enterBackground();
  // Drops the resign and background that the line before caused.
  takeEvents();

  urls.reopen({u"velora://tag?challengeId=5"_s, u"other://x"_s});
  // A start without links, while the application is already in front, adds no event.
  urls.reopen({});
  EXPECT_EQ(takeEvents(), "foreground velora other active");
}

TEST_F(DeviceEventsTest, OnlyWebAndMailAddressesLeaveTheApplication) {
  UrlGateway& urls = UrlGateway::shared();
  EXPECT_FALSE(urls.openUrl(QUrl("https://example.invalid")));
  // This browser accepts whatever it is given, so a refusal below can only come from the gateway's
  // own check. The capitals show that the scheme's case does not matter.
  urls.browser = [](const QUrl&) { return true; };

  EXPECT_TRUE(urls.openUrl(QUrl("HTTPS://example.invalid")));
  for (const char* address : {"file:///bin/sh", "/bin/sh", "smb://host/share", ""}) {
    EXPECT_FALSE(urls.openUrl(QUrl(address))) << address;
  }
}

}  // namespace
}  // namespace velora::platform
