#include <QProcess>
#include <QThread>

#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::app {
namespace {

using testing::HasSubstr;
using testing::Not;

// The program starts in a fraction of a second; under the sanitizers in some.
constexpr int kPollMs = 20;
constexpr int kStartPolls = 1500;
constexpr int kExitTimeoutMs = 60'000;

/// Real starts of the program, on the wall clock and offscreen, each on a folder whose path is too long for a socket
/// address, and out of reach of the machine's buses, sensors and music.
class SecondStartTest : public testing::Test {
protected:
  void start(QProcess& process, const QStringList& links) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    for (const QString& bus : {u"DBUS_SESSION_BUS_ADDRESS"_s, u"DBUS_SYSTEM_BUS_ADDRESS"_s}) {
      environment.insert(bus, u"unix:path="_s + test::toQString(folder / "no-bus"));
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList options{u"--data-dir"_s, data,          u"--music-dir"_s, test::toQString(folder.path()),
                              u"--sensors"_s,  u"simulated"_s};
    process.start(test::toQString(test::buildPath("bin/velora")), options + links);
    ASSERT_TRUE(process.waitForStarted());
  }

  /// Waits until the log has this line, or the time is up.
  std::string awaitLog(const std::string& line) const {
    std::string log;
    for (int poll = 0; poll < kStartPolls && log.find(line) == std::string::npos; ++poll) {
      QThread::msleep(kPollMs);
      log = test::contentsOf(std::filesystem::path(data.toStdString()) / "Library/velora.log");
    }
    return log;
  }

  void awaitListening() const {
    const std::filesystem::path socket = std::filesystem::path(data.toStdString()) / "Library/instance.socket";
    for (int poll = 0; poll < kStartPolls && !std::filesystem::exists(socket); ++poll) {
      QThread::msleep(kPollMs);
    }
  }

  test::TemporaryFolder folder;
  const QString data = test::toQString(folder / std::string(120, 'd'));
};

TEST_F(SecondStartTest, HandsItsLinksToTheFirstAndEnds) {
  QProcess first;
  start(first, {});
  awaitListening();

  QProcess second;
  start(second, {u"velora://tag?challengeId=5"_s, u"nobody://here"_s});
  ASSERT_TRUE(second.waitForFinished(kExitTimeoutMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();

  const std::string log = awaitLog("brought the window to the front and handed over 2 link(s)");
  EXPECT_THAT(log, HasSubstr("brought the window to the front and handed over 2 link(s)"));
  EXPECT_THAT(log, HasSubstr("nothing here takes, of the scheme nobody"));
  EXPECT_THAT(log, Not(HasSubstr("of the scheme velora")));
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  ASSERT_TRUE(first.waitForFinished(kExitTimeoutMs));
  EXPECT_EQ(first.exitCode(), 0);
  // The next start is the first again.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.toStdString()) / "Library/instance.socket"));
}

}  // namespace
}  // namespace velora::app
