#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDirIterator>

#include "platform/core_services.h"
#include "platform/system_run_loop.h"
#include "services/sync/session.h"
#include "support/bus/private_bus.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using account::CCSession;
using sync::VLSession;

const CCSession kSession{.accessToken = u"access-8c1e"_s,
                         .accessTokenExpiry = Date::since1970(2'000'000'000),
                         .refreshToken = u"refresh-5d2a"_s,
                         .pin = u"pin-77f3"_s,
                         .upmId = u"member-19"_s,
                         .veloraId = u"runner-19"_s,
                         .screenName = u"Ada"_s,
                         .email = u"ada@example.invalid"_s};
const QString kFallbackNotice = u"Your sign-ins are kept in"_s;
const QString kLockNotice = u"Your login keyring is locked"_s;

/// Unlocks the login keyring with its password, as the runner does in the desktop's prompt or its passwords and keys.
void unlockKeyring() {
  const QString service = u"org.freedesktop.secrets"_s;
  QDBusMessage open = QDBusMessage::createMethodCall(service, u"/org/freedesktop/secrets"_s,
                                                     u"org.freedesktop.Secret.Service"_s, u"OpenSession"_s);
  open.setArguments({u"plain"_s, QVariant::fromValue(QDBusVariant(QString()))});
  const QDBusMessage opened = QDBusConnection::sessionBus().call(open);
  ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage) << opened.errorMessage().toStdString();
  QDBusArgument secret;
  secret.beginStructure();
  secret << opened.arguments().value(1).value<QDBusObjectPath>() << QByteArray() << QByteArray("login password")
         << u"text/plain"_s;
  secret.endStructure();
  QDBusMessage unlock = QDBusMessage::createMethodCall(service, u"/org/freedesktop/secrets"_s,
                                                       u"org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"_s,
                                                       u"UnlockWithMasterPassword"_s);
  unlock.setArguments({QVariant::fromValue(QDBusObjectPath(u"/org/freedesktop/secrets/collection/login"_s)),
                       QVariant::fromValue(secret)});
  const QDBusMessage unlocked = QDBusConnection::sessionBus().call(unlock);
  ASSERT_EQ(unlocked.type(), QDBusMessage::ReplyMessage) << unlocked.errorMessage().toStdString();
}

/// The program on the wall clock against a keyring on a bus of its own, each started and stopped by the test.
class SecretStoreTest : public testing::Test {
protected:
  // As the program starts: the core services, which are ready once they know the secrets, and then the session.
  void start() {
    quit();
    services_.emplace(Options{.dataDir = test::toQString(data_.path()), .language = u"en"_s, .locale = u"en_US"_s});
    bool ready = false;
    services_->whenReady([&] { ready = true; });
    ASSERT_TRUE(test::waitUntil([&] { return ready; }));
    session_.emplace();
  }

  void quit() {
    session_.reset();
    services_.reset();
  }

  QString secretsFile() const { return test::toQString(data_ / "Library/secrets.plist"); }

  /// The data folder's files that hold any of the session's secrets.
  QStringList filesWithSecrets() const {
    QStringList files;
    QDirIterator iterator(test::toQString(data_.path()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
      const QString file = iterator.next();
      const std::string contents = test::contentsOf(file.toStdString());
      for (const QString& secret : {kSession.accessToken, kSession.refreshToken, kSession.pin}) {
        if (contents.find(secret.toStdString()) != std::string::npos) {
          files.append(file);
          break;
        }
      }
    }
    return files;
  }

  /// How often the log tells that the sign-ins went to the file, or that the keyring is locked.
  qsizetype noticesTold() const {
    const QString log = QString::fromStdString(test::contentsOf(data_ / "Library/velora.log"));
    return log.count(kFallbackNotice) + log.count(kLockNotice);
  }

  /// A login keyring from an earlier login, locked this time, which the desktop's prompt does not unlock.
  void startLockedKeyring() {
    keyring_.start(/*unlocked=*/true);
    keyring_.stop();
    keyring_.start(/*unlocked=*/false);
  }

  /// The session item as the keyring's own tool reads it.
  std::string keyringItem() const { return keyring_.describe(u"server"_s, u"Velora"_s).toStdString(); }

  bool keyringHoldsTheSession() const { return keyringItem().find(kSession.pin.toStdString()) != std::string::npos; }

  void expectSignedIn() const {
    ASSERT_TRUE(session_->loggedIn());
    EXPECT_EQ(session_->pin(), kSession.pin);
    EXPECT_EQ(session_->storedSession()->refreshToken, kSession.refreshToken);
  }

  test::PrivateBus& bus_ = test::PrivateBus::session();
  test::Keyring keyring_{bus_};
  SystemRunLoop loop_;
  test::TemporaryFolder data_;
  std::optional<CoreServices> services_;
  std::optional<VLSession> session_;
};

TEST_F(SecretStoreTest, AnUnlockedKeyringKeepsTheSessionAndTheDataFolderNoSecret) {
  keyring_.start(/*unlocked=*/true);
  start();
  session_->beginSession(kSession, {});
  // At once, as a runner who signs in and closes the window does.
  start();

  expectSignedIn();
  EXPECT_THAT(keyringItem(), testing::AllOf(testing::HasSubstr(kSession.pin.toStdString()),
                                            testing::HasSubstr(kSession.accessToken.toStdString())));
  EXPECT_THAT(filesWithSecrets(), testing::IsEmpty());
  EXPECT_EQ(noticesTold(), 0);

  session_->logout();
  quit();
  EXPECT_THAT(keyringItem(), testing::Not(testing::HasSubstr(kSession.pin.toStdString())));
}

TEST_F(SecretStoreTest, WithoutAServiceTheFileKeepsTheSessionUntilOneComes) {
  start();
  QStringList heard;
  bool inTheFileWhenTold = false;
  SecretStore::shared().setProblemListener([&](const QString& problem) {
    heard.append(problem);
    // What the runner is told may be the program's last act.
    inTheFileWhenTold = filesWithSecrets().contains(secretsFile());
  });
  session_->beginSession(kSession, {});
  EXPECT_EQ(noticesTold(), 1);
  EXPECT_TRUE(inTheFileWhenTold);
  // The application shows what the listener hears in a window.
  ASSERT_THAT(heard, testing::SizeIs(1));
  EXPECT_THAT(heard[0].toStdString(), testing::AllOf(testing::HasSubstr(kFallbackNotice.toStdString()),
                                                     testing::HasSubstr(secretsFile().toStdString()),
                                                     testing::HasSubstr("this desktop has no keyring")));
  // The bus's own words go to the log alone.
  EXPECT_THAT(heard[0].toStdString(), testing::Not(testing::HasSubstr("freedesktop")));
  EXPECT_THAT(test::contentsOf(data_ / "Library/velora.log"), testing::HasSubstr("org.freedesktop.secrets"));
  session_->renewAccessToken(u"access-first"_s, kSession.accessTokenExpiry);
  EXPECT_THAT(heard, testing::SizeIs(1));
  EXPECT_THAT(filesWithSecrets(), testing::ElementsAre(secretsFile()));

  start();
  expectSignedIn();
  session_->renewAccessToken(u"access-second"_s, kSession.accessTokenExpiry);
  EXPECT_EQ(noticesTold(), 1) << "told once, not at every start or write";

  // The service comes while the program runs, and the file moves into it.
  keyring_.start(/*unlocked=*/true);
  EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
  EXPECT_THAT(keyringItem(), testing::HasSubstr("access-second"));

  start();
  expectSignedIn();
  EXPECT_THAT(filesWithSecrets(), testing::IsEmpty());
}

TEST_F(SecretStoreTest, ALockedKeyringIsToldOnceAndItsSessionComesBackWhenTheRunnerUnlocksIt) {
  keyring_.start(/*unlocked=*/true);
  start();
  session_->beginSession(kSession, {});
  quit();

  keyring_.stop();
  keyring_.start(/*unlocked=*/false);
  start();
  QStringList heard;
  SecretStore::shared().setProblemListener([&](const QString& problem) { heard.append(problem); });
  ASSERT_THAT(heard, testing::SizeIs(1));
  EXPECT_THAT(heard[0].toStdString(),
              testing::AllOf(testing::HasSubstr(kLockNotice.toStdString()), testing::HasSubstr("signs you back in")));
  EXPECT_FALSE(session_->loggedIn());
  struct : sync::VLSessionDelegate {
    int resumed = 0;
    void sessionDidResume(VLSession& /*session*/) override { ++resumed; }
  } screen;
  VLSession::sessionWithDelegate(screen);

  unlockKeyring();
  ASSERT_TRUE(test::waitUntil([&] { return session_->loggedIn(); }));
  expectSignedIn();
  EXPECT_EQ(screen.resumed, 1) << "what shows the account hears of it";
  EXPECT_THAT(filesWithSecrets(), testing::IsEmpty());
  // A renewal now goes to the keyring.
  session_->renewAccessToken(u"access-unlocked"_s, kSession.accessTokenExpiry);
  quit();
  EXPECT_THAT(keyringItem(), testing::HasSubstr("access-unlocked"));
  EXPECT_EQ(noticesTold(), 1);
}

TEST_F(SecretStoreTest, ASignInWhileTheKeyringIsLockedIsKeptInTheFileAndTheDesktopAskedToUnlockIt) {
  startLockedKeyring();
  start();
  const QString prompter = test::toQString(test::sourcePath("tests/platform/secrets/system_prompter.py"));
  test::BusMock prompts(bus_, u"org.gnome.keyring.SystemPrompter"_s, prompter);
  session_->beginSession(kSession, {});
  EXPECT_TRUE(prompts.waitForCalls(u"/org/gnome/keyring/Prompter"_s, u"BeginPrompting"_s, 1));
  quit();

  EXPECT_THAT(filesWithSecrets(), testing::ElementsAre(secretsFile()));
  EXPECT_THAT(keyringItem(), testing::Not(testing::HasSubstr(kSession.pin.toStdString())));
  start();
  expectSignedIn();
  EXPECT_EQ(noticesTold(), 1) << "told once, when the file began";

  // Unlocked while the program runs, the keyring takes the file.
  unlockKeyring();
  EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
  EXPECT_THAT(keyringItem(), testing::HasSubstr(kSession.pin.toStdString()));

  start();
  expectSignedIn();
  EXPECT_EQ(noticesTold(), 1);
}

TEST_F(SecretStoreTest, ASignInWhileTheKeyringIsLockedJoinsTheOnesInItRatherThanReplacingThem) {
  keyring_.start(/*unlocked=*/true);
  start();
  session_->beginSession(kSession, {});
  quit();

  // Locked, the keyring reads as empty: the runner seems signed out, and signs in elsewhere, which goes to the file.
  keyring_.stop();
  keyring_.start(/*unlocked=*/false);
  start();
  SecretStore::shared().set(u"another service"_s, u"token-e41b"_s);
  quit();

  keyring_.stop();
  keyring_.start(/*unlocked=*/true);
  start();
  expectSignedIn();
  EXPECT_EQ(SecretStore::shared().value(u"another service"_s).toText(), u"token-e41b"_s);
  EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
  EXPECT_THAT(keyringItem(),
              testing::AllOf(testing::HasSubstr(kSession.pin.toStdString()), testing::HasSubstr("token-e41b")));
}

TEST_F(SecretStoreTest, ASignInWhileNoServiceRunsJoinsTheKeyringsOnesWhenTheServiceComesBack) {
  keyring_.start(/*unlocked=*/true);
  start();
  session_->beginSession(kSession, {});
  quit();

  // The service is gone at this start and comes back while the program runs.
  keyring_.stop();
  start();
  SecretStore::shared().set(u"another service"_s, u"token-e41b"_s);
  keyring_.start(/*unlocked=*/true);
  EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
  EXPECT_THAT(keyringItem(),
              testing::AllOf(testing::HasSubstr(kSession.pin.toStdString()), testing::HasSubstr("token-e41b")));

  start();
  expectSignedIn();
  EXPECT_EQ(SecretStore::shared().value(u"another service"_s).toText(), u"token-e41b"_s);
}

TEST_F(SecretStoreTest, ASignOutOnTheFileHoldsWhenTheServiceComesBack) {
  const std::vector<std::pair<std::string, std::function<void()>>> waysBack{
      {"while the program runs", [&] { keyring_.start(/*unlocked=*/true); }},
      {"at the next start",
       [&] {
         quit();
         keyring_.start(/*unlocked=*/true);
         start();
       }},
  };
  for (const auto& [name, comeBack] : waysBack) {
    SCOPED_TRACE(name);
    keyring_.start(/*unlocked=*/true);
    start();
    session_->beginSession(kSession, {});
    ASSERT_TRUE(test::waitUntil([&] { return keyringHoldsTheSession(); }));
    // The service goes away mid-session, and the next write takes everything to the file.
    keyring_.stop();
    session_->renewAccessToken(u"access-on-file"_s, kSession.accessTokenExpiry);
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(secretsFile()); }));
    session_->logout();

    comeBack();
    EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
    EXPECT_FALSE(session_->loggedIn());
    EXPECT_THAT(keyringItem(), testing::Not(testing::HasSubstr(kSession.pin.toStdString())));
    start();
    EXPECT_FALSE(session_->loggedIn());
    quit();
    keyring_.stop();
  }
}

TEST_F(SecretStoreTest, AWriteUnfinishedWhenTheProgramEndsIsKeptInTheFile) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      // The write fails while the program waits for it, and the runner is not told: the window has gone.
      {"the service has gone", [&] { keyring_.stop(); }},
      // As a keyring that waits for the runner to unlock it in the desktop's prompt does.
      {"the service does not answer", [&] { keyring_.hang(); }},
  };
  for (const auto& [name, unfinish] : cases) {
    SCOPED_TRACE(name);
    keyring_.start(/*unlocked=*/true);
    start();
    session_->beginSession(kSession, {});
    QStringList heard;
    SecretStore::shared().setProblemListener([&](const QString& problem) { heard.append(problem); });
    ASSERT_TRUE(test::waitUntil([&] { return keyringHoldsTheSession(); }));

    const qsizetype told = noticesTold();
    unfinish();
    session_->renewAccessToken(u"access-last"_s, kSession.accessTokenExpiry);
    quit();
    EXPECT_THAT(heard, testing::IsEmpty());
    EXPECT_THAT(test::contentsOf(secretsFile().toStdString()), testing::HasSubstr("access-last"));
    EXPECT_EQ(noticesTold(), told + 1);

    keyring_.resume();
    keyring_.stop();
    keyring_.start(/*unlocked=*/true);
    start();
    expectSignedIn();
    EXPECT_EQ(session_->storedSession()->accessToken, u"access-last"_s);
    EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(secretsFile()); }));
    session_->logout();
    quit();
    keyring_.stop();
  }
}

}  // namespace
}  // namespace velora::platform
