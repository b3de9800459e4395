/*
 * Raises a real SIGTERM and checks that the watcher ends the life cycle and the event loop, with
 * exit code 0.
 */
#include "platform/device/session_watcher.h"

#include <csignal>

#include <QCoreApplication>

#include "platform/device/life_cycle.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

TEST(SessionWatcher, SigtermIsAnOrderlyTermination) {
  const test::TestPlatform platform;
  LifeCycle lifeCycle;
  const SessionWatcher watcher(lifeCycle);

  // Comes before exec(), so the signal must not be lost while no loop runs.
  std::raise(SIGTERM);

  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(lifeCycle.hasTerminated());
}

}  // namespace
}  // namespace velora::platform
