#pragma once

#include "app/application.h"
#include "platform/value.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"

namespace velora::test {

/// What `AppTest` needs before its `WindowUser` can be made. The application always lies at the same place in here, and
/// so does its window, which lets one `WindowUser` work it across restarts.
struct TestApplication {
  explicit TestApplication(platform::Options given);

  platform::VirtualRunLoop loop;
  TestStandin standin;
  TemporaryFolder folder;
  platform::Options options;
  std::optional<app::Application> application;
};

/// A fixture with the whole application, the simulated runner unless the options give traces, and every outside
/// service. Its settings and its store are open from the start, so a test can fill them before it calls `launch`.
class AppTest : public testing::Test, public TestApplication, public WindowUser {
protected:
  explicit AppTest(platform::Options given = {});

  /// Launches as for somebody who has used this version before: no sign-in screen, no news, no profile step.
  void launch(app::LaunchOptions launchOptions = {});
  /// Launches as it is: on a new folder, as a fresh installation.
  void launchAsInstalled(app::LaunchOptions launchOptions = {});

  /// Quits and makes the application anew, without launching it. The clock and the traces go on.
  void quit();
  void restart();
  /// The same on the data folder of that name, as another phone would be; the first phone's name is empty.
  void switchToPhone(const QString& name);

  /// Signs in without the screens, making the account `name`@example.com on first use.
  void signIn(const QString& name = QStringLiteral("ada"));
  static constexpr QStringView kPassword = u"correct horse";

  /// Restarts with the stored session out of reach, as a keyring that is locked at the start keeps it.
  void restartWithTheKeyringLocked();
  /// Gives it back, as the runner's unlocking the keyring does, and lets the screens hear of it.
  void unlockTheKeyring();

private:
  platform::Value lockedSession_;
};

}  // namespace velora::test
