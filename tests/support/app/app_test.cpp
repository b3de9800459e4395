#include "support/app/app_test.h"

#include "model/settings/settings.h"
#include "platform/secret_store.h"
#include "services/account/sign_in_request.h"
#include "services/sync/session.h"

namespace velora::test {
namespace {

const QString kSessionKey = u"session.Velora"_s;

// Called while `test` is still being constructed. It may read only `standin` and `folder`, which
// are declared before `options` and so exist already. Folder and service address always replace
// what was given, the other values only fill gaps.
platform::Options completed(platform::Options options, const TestApplication& test) {
  options.dataDir = toQString(test.folder.path());
  options.service = test.standin.server.address();
  if (options.musicDir.isEmpty()) {
    options.musicDir = toQString(test.folder / "Music");
  }
  if (options.language.isEmpty()) {
    options.language = u"en"_s;
  }
  if (options.locale.isEmpty()) {
    options.locale = u"en_US"_s;
  }
  return options;
}

}  // namespace

TestApplication::TestApplication(platform::Options given)
    : options(completed(std::move(given), *this)), application(std::in_place, options) {}

AppTest::AppTest(platform::Options given)
    : TestApplication(std::move(given)), WindowUser(application->window(), loop) {}

void AppTest::launch(app::LaunchOptions launchOptions) {
  model::setPreviousBundleVersion(model::currentBundleVersion());
  platform::UserDefaults::standard().set(model::kUDUserProfileAppeared, true);
  platform::UserDefaults::standard().set(model::kUDCheersInstructionsShown, true);
  launchAsInstalled(std::move(launchOptions));
}

void AppTest::launchAsInstalled(app::LaunchOptions launchOptions) {
  application->launch(std::move(launchOptions));
  settle();
}

void AppTest::quit() {
  // `emplace` destroys the old application before making the new one, so two never share the data
  // folder.
  application.emplace(options, platform::VirtualRunLoop::kDefaultStart);
}

void AppTest::restart() {
  quit();
  launchAsInstalled();
}

void AppTest::switchToPhone(const QString& name) {
  // Has to come before `quit`, which builds from these options.
  options.dataDir = toQString(folder / name.toStdString());
  quit();
  launch();
}

void AppTest::signIn(const QString& name) {
  const QString email = name + u"@example.com"_s;
  account::APIRegisterRequest registration({name, email, kPassword.toString()});
  account::APILoginRequest login(email, kPassword.toString());
  // An address that is already registered makes this fail, and the login follows. Both requests
  // are local, so `settle` must finish them before the function returns.
  registration.onFailure = [&](const account::ServiceError&) { login.start(); };
  registration.start();
  settle();
  ASSERT_TRUE(sync::VLSession::session().loggedIn());
}

void AppTest::restartWithTheKeyringLocked() {
  lockedSession_ = platform::SecretStore::shared().value(kSessionKey);
  // Without a stored session the restart would look the same and prove nothing.
  ASSERT_FALSE(lockedSession_.isNull()) << "no session is stored";
  platform::SecretStore::shared().remove(kSessionKey);
  restart();
}

void AppTest::unlockTheKeyring() {
  platform::SecretStore::shared().set(kSessionKey, lockedSession_);
  // The application has already looked for the session at its start, so it has to be told to look
  // again.
  sync::VLSession::session().resumeStoredSession();
  settle();
}

}  // namespace velora::test
