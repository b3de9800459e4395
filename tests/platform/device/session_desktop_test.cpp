/*
 * Checks that a desktop without a reachable session bus reports each failing service once, and
 * only after it has been asked for something.
 */
#include "platform/device/desktop.h"
#include "support/bus/private_bus.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

TEST(SessionDesktop, OnAMachineWithoutASessionBusTheRunnerIsToldOnceOfEachServiceWhenItMatters) {
  // Nothing else in this program reaches the bus before, so this is where Qt looks for it.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velora-bus");
  ASSERT_FALSE(QDBusConnection::sessionBus().isConnected());
  const test::TestPlatform platform;
  const std::unique_ptr<Desktop> desktop = makeSessionDesktop();
  std::vector<std::string> told;
  desktop->setProblemListener(
      [&](const QString& title, const QString& /*problem*/) { told.push_back(title.toStdString()); });

  // Creating the desktop must not report anything by itself.
  test::waitUntil([] { return false; }, 100);
  EXPECT_THAT(told, testing::IsEmpty());
  // The second round repeats both requests. Its wait ends at once, as two problems are already
  // there, so the pause after the loop is what would catch a late third.
  for (int run = 0; run < 2; ++run) {
    desktop->showNotification(u"Your run is paused."_s, u"Resume"_s, [] {});
    desktop->setScreenSaverInhibited(true);
    test::waitUntil([&] { return told.size() == 2; }, 2000);
    desktop->setScreenSaverInhibited(false);
  }
  test::waitUntil([] { return false; }, 100);
  EXPECT_THAT(told, testing::UnorderedElementsAre("Notifications", "Screen Saver"));
}

}  // namespace
}  // namespace velora::platform
