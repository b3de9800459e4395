#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>

#include "platform/hardware/sensor_choice.h"
#include "platform/options.h"
#include "platform/sensors/system_sensors.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;

QString geoClueFile(const char* name) {
  return test::toQString(test::sourcePath("tests/support/geoclue") / name);
}

/// The machine's location source against a stand-in for GeoClue on a private system bus, on the real clock. Qt keeps
/// its first connection to the system bus, so one bus serves all the tests of a process, and each test starts the
/// stand-in that it needs. As the system's bus does, it starts a service that is asked for and has a file in its
/// folder of services, which is empty but while a test puts one there.
class SystemPositionSourceTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    busFolder_ = new test::TemporaryFolder;
    // A test's own child process speaks on its parent's bus.
    if (qEnvironmentVariableIsSet(kParentsBus)) {
      qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv(kParentsBus));
      return;
    }
    QString rules = QString::fromStdString(test::contentsOf(test::sourcePath("tests/support/geoclue/system_bus.conf")));
    rules.replace(u"<listen>"_s, u"<servicedir>%1</servicedir><listen>"_s.arg(test::toQString(services())));
    std::filesystem::create_directories(services());
    bus_ = new QProcess;
    bus_->start(u"dbus-daemon"_s,
                {u"--config-file="_s + test::toQString(busFolder_->write("bus.conf", rules.toStdString())),
                 u"--nofork"_s, u"--print-address"_s});
    ASSERT_TRUE(bus_->waitForReadyRead(10'000)) << "no dbus-daemon";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus_->readLine().trimmed());
  }

  static void TearDownTestSuite() {
    if (!bus_) {
      delete std::exchange(busFolder_, nullptr);
      return;
    }
    bus_->kill();
    bus_->waitForFinished();
    delete std::exchange(bus_, nullptr);
    delete std::exchange(busFolder_, nullptr);
  }

  ~SystemPositionSourceTest() override {
    source_.reset();
    standin_.kill();
    standin_.waitForFinished();
    // A stand-in that the bus started is the bus's child, and leaves the name to the next test's only as it goes.
    if (std::filesystem::remove(services() / "org.freedesktop.GeoClue2.service")) {
      QDBusConnectionInterface& bus = *QDBusConnection::systemBus().interface();
      if (const QDBusReply<uint> owner = bus.servicePid(u"org.freedesktop.GeoClue2"_s); owner.isValid()) {
        signalProcess(owner.value(), SIGKILL);
      }
      for (int tries = 0; tries < 50 && bus.isServiceRegistered(u"org.freedesktop.GeoClue2"_s); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }

  static constexpr const char* kParentsBus = "VELORA_TEST_PARENTS_BUS";

  static std::filesystem::path services() { return busFolder_->path() / "services"; }

  /// Lets the bus start the stand-in, with these template parameters, when it is first asked for.
  void startedByTheBus(const QByteArray& parameters) {
    const QString exec = u"/usr/bin/python3 -m dbusmock --template %1 -l %2 -p '%3'"_s.arg(
        geoClueFile("geoclue_standin.py"), test::toQString(folder_ / "calls.log"), QString::fromUtf8(parameters));
    busFolder_->write("services/org.freedesktop.GeoClue2.service",
                      "[D-BUS Service]\nName=org.freedesktop.GeoClue2\nExec=" + exec.toStdString() + "\n");
  }

  /// Starts the stand-in with these template parameters, and waits until it answers, or only until it has its name.
  void standIn(const QByteArray& parameters, bool answers = true) {
    standin_.start(u"/usr/bin/python3"_s, {u"-m"_s, u"dbusmock"_s, u"--template"_s, geoClueFile("geoclue_standin.py"),
                                           u"-l"_s, u"/dev/null"_s, u"-p"_s, QString::fromUtf8(parameters)});
    const auto ready = [answers] {
      return answers ? systemPositionServiceIsThere()
                     : QDBusConnection::systemBus().interface()->isServiceRegistered(u"org.freedesktop.GeoClue2"_s);
    };
    for (int tries = 0; tries < 100 && !ready(); ++tries) {
      loop_.advance(0.1);
    }
    ASSERT_TRUE(ready()) << standin_.readAllStandardError().toStdString();
  }

  /// Writes a trace for the stand-in: by default a receiver's way, with a height and a speed.
  QByteArray trace(const char* rows =
                       "t,lat,lon,alt,speed,course\n"
                       "0,52.09,5.12,4,3,20\n"
                       "100,52.0927,5.1216,4,3,20\n") {
    return test::toQString(folder_.write("trace.csv", rows)).toUtf8();
  }

  void start(std::unique_ptr<PositionSource> source = makeSystemPositionSource()) {
    source_ = std::move(source);
    source_->onFix = [this](const PositionFix& fix) { fixes_.push_back(fix); };
    source_->onFailure = [this](PositionFailure failure) { failures_.push_back(failure); };
    source_->start(engine::kLocationAccuracyBest);
  }

  /// Moves the clock until `done`, but by `limitSec` at most.
  bool waitFor(const std::function<bool()>& done, double limitSec) {
    Timer wakeUp;
    wakeUp.start(0.1, [] {});
    return loop_.advanceUntil(done, limitSec);
  }

  /// Starts the machine's own daemon, fed by a receiver that walks north from 52.09 N, and waits until it answers: its
  /// process, else none, and `why` says why where it cannot run here.
  qint64 startRealService(std::string& why) {
    standin_.start(u"/usr/bin/python3"_s, {geoClueFile("real_geoclue.py")});
    const qint64 daemon = standin_.waitForStarted() ? nextRealDaemon() : 0;
    why = standin_.readAllStandardError().toStdString();
    if (!daemon && standin_.exitCode() != 77) {
      ADD_FAILURE() << "the daemon did not start: " << why;
    } else if (daemon && !waitFor(systemPositionServiceIsThere, 10)) {
      ADD_FAILURE() << "the daemon does not answer";
    }
    return daemon;
  }

  /// The daemon that the script starts next, as it does again whenever one ends; none once the script has ended.
  qint64 nextRealDaemon() {
    while (!standin_.canReadLine() && standin_.state() == QProcess::Running) {
      standin_.waitForReadyRead(100);
    }
    const QByteArray line = standin_.readLine().trimmed();
    return line.startsWith("daemon ") ? line.mid(7).toLongLong() : 0;
  }

  /// Sends `signal` to the daemon, which must still hold the service's name: once a daemon has gone, as one that fails
  /// does while the script starts the next, its number may be another program's, such as another test's stand-in.
  static void signalDaemon(qint64 daemon, int signal) {
    const QDBusReply<uint> owner = QDBusConnection::systemBus().interface()->servicePid(u"org.freedesktop.GeoClue2"_s);
    if (!owner.isValid() || owner.value() != daemon) {
      ADD_FAILURE() << "daemon " << daemon << " no longer holds the service's name";
      return;
    }
    signalProcess(daemon, signal);
  }

  /// Sends `signal` to the stand-in, which must still run: one that has ended has no number, and QProcess gives 0.
  void signalStandIn(int signal) {
    if (standin_.state() != QProcess::Running) {
      ADD_FAILURE() << "the stand-in has ended: " << standin_.readAllStandardError().toStdString();
      return;
    }
    signalProcess(standin_.processId(), signal);
  }

  /// A signal to process 0 goes to the sender's whole process group, which ctest shares with itself and with every
  /// test that runs beside this one: stopped, they would all stop. So a number that names no process is refused.
  static void signalProcess(qint64 process, int signal) {
    if (process <= 0) {
      ADD_FAILURE() << "no process to send signal " << signal << " to";
      return;
    }
    ::kill(static_cast<pid_t>(process), signal);
  }

  VirtualRunLoop loop_{VirtualRunLoop::kDefaultStart, VirtualRunLoop::Pace::Real};
  test::TemporaryFolder folder_;
  QProcess standin_;
  std::unique_ptr<PositionSource> source_;
  std::vector<PositionFix> fixes_;
  std::vector<PositionFailure> failures_;

private:
  static inline QProcess* bus_ = nullptr;
  static inline test::TemporaryFolder* busFolder_ = nullptr;
};

TEST_F(SystemPositionSourceTest, TheServicesPositionsComeAsFixesAndItsBestAccuracyIsKept) {
  standIn(R"({"trace": ")" + trace() + R"(", "accuracy": 0})");
  start();
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));

  const PositionFix& fix = fixes_.back();
  EXPECT_NEAR(fix.latitudeDegrees, 52.09 + 0.0027 * 2 / 100, 0.0027 / 100);
  EXPECT_NEAR(fix.longitudeDegrees, 5.12 + 0.0016 * 2 / 100, 0.0016 / 100);
  EXPECT_EQ(fix.altitudeMeters, 4);
  EXPECT_EQ(fix.speed, 3);
  EXPECT_EQ(fix.course, 20);
  // The service gives 0 m for its best fixes, and never a vertical accuracy.
  EXPECT_EQ(fix.horizAccuracyMeters, 0);
  EXPECT_EQ(fix.vertAccuracyMeters, 0);
  // On our clock, since the engine drops fixes that seem old by it.
  EXPECT_NEAR(fix.utcSec, Date::now().secondsSince1970(), 1.5);
  EXPECT_TRUE(failures_.empty());
  // The silence watch counts on a client that lets every new fix through, one a second at most.
  const auto property = [](const QString& name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(u"org.freedesktop.GeoClue2"_s, u"/org/freedesktop/GeoClue2/Client/1"_s,
                                       u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get.setArguments({u"org.freedesktop.GeoClue2.Client"_s, name});
    return QDBusConnection::systemBus().call(get).arguments().value(0).value<QDBusVariant>().variant();
  };
  EXPECT_EQ(property(u"DesktopId"_s).toString(), u"velora"_s);
  EXPECT_EQ(property(u"TimeThreshold"_s).toUInt(), 1U);
  EXPECT_EQ(property(u"DistanceThreshold"_s).toUInt(), 0U);
  // The satellites', where the phone has them.
  EXPECT_EQ(property(u"RequestedAccuracyLevel"_s).toUInt(), 8U);
}

TEST_F(SystemPositionSourceTest, AFixWithoutAHeightIsNoSatellitesFix) {
  // As a network places a phone: with no height.
  standIn(R"({"trace": ")" +
          trace("t,lat,lon,hacc\n"
                "0,52.09,5.12,40\n"
                "100,52.0927,5.1216,40\n") +
          R"("})");
  start();
  ASSERT_TRUE(waitFor([&] { return !fixes_.empty(); }, 10));

  EXPECT_EQ(fixes_.back().horizAccuracyMeters, 40);
  EXPECT_EQ(fixes_.back().vertAccuracyMeters, -1);
}

TEST_F(SystemPositionSourceTest, ARefusalAndAMissingServiceAreToldAtOnce) {
  start();
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 5));
  standIn(R"({"start": "deny"})");
  start();
  ASSERT_TRUE(waitFor([&] { return failures_.size() >= 2; }, 5));

  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Missing, PositionFailure::Refused));
  EXPECT_TRUE(fixes_.empty());
}

TEST_F(SystemPositionSourceTest, AStartThatIsNeverAnsweredIsARefusalInTheEnd) {
  standIn(R"({"start": "never"})");
  start();
  // The bus gives up on the call after 25 s.
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 40));

  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Refused));
}

TEST_F(SystemPositionSourceTest, AServiceThatFallsSilentIsToldOnceAfterHalfAMinute) {
  standIn(R"({"trace": ")" + trace() + R"(", "silent_after": 3.5})");
  start();
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 4; }, 8));
  const double lastFixSec = Date::now().secondsSince1970();
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 40));

  EXPECT_NEAR(Date::now().secondsSince1970() - lastFixSec, 30, 2);
  waitFor([] { return false; }, 2);
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Silent));
}

TEST_F(SystemPositionSourceTest, AColdStartAndAStandstillAtASourceThatTellsOnlyChangesAreNoSilence) {
  // The runner runs for 12 s, stands for 40 s and runs on.
  const auto stop = test::toQString(folder_.write("stop.csv",
                                                  "t,lat,lon\n"
                                                  "0,52.09,5.12\n"
                                                  "12,52.0903,5.1202\n"
                                                  "52,52.0903,5.1202\n"
                                                  "64,52.0906,5.1204\n"))
                        .toUtf8();
  const struct {
    const char* what;
    QByteArray parameters;
    std::size_t fixesBeforeStop;
  } cases[] = {
      // A receiver starting cold, which finds its satellites after 40 s.
      {"cold start", R"({"trace": ")" + trace() + R"(", "gaps": [[0, 40]]})", 0},
      // Wi-Fi or cell towers, read every few seconds, which tell a place only when it changes.
      {"standstill", R"({"trace": ")" + stop + R"(", "every": 4, "on_change": true})", 4},
  };
  for (const auto& [what, parameters, fixesBeforeStop] : cases) {
    SCOPED_TRACE(what);
    standIn(parameters);
    fixes_.clear();
    failures_.clear();
    start();
    waitFor([] { return false; }, 50);
    EXPECT_GE(fixes_.size(), fixesBeforeStop);
    EXPECT_TRUE(failures_.empty());
    // And then the positions come.
    const std::size_t before = fixes_.size();
    EXPECT_TRUE(waitFor([&] { return fixes_.size() > before; }, 12));
    source_.reset();
    standin_.kill();
    standin_.waitForFinished();
  }
}

TEST_F(SystemPositionSourceTest, AServiceThatComesOrComesBackIsAskedAgainAndAShortGapTellsNothing) {
  // Not there when the run starts...
  start();
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 5));
  // ...started later...
  standIn(R"({"trace": ")" + trace() + R"("})");
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));
  // ...and killed mid-run, as in a crash or an upgrade, and started again a few seconds later.
  standin_.kill();
  standin_.waitForFinished();
  const double lastFixSec = Date::now().secondsSince1970();
  waitFor([] { return false; }, 4);
  const std::size_t before = fixes_.size();
  standIn(R"({"trace": ")" + trace() + R"("})");

  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= before + 3; }, 10));
  // Past the silence limit, counted from the last fix before the gap.
  waitFor([] { return false; }, lastFixSec + 32 - Date::now().secondsSince1970());
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Missing));
}

TEST_F(SystemPositionSourceTest, AServiceThatComesBackWithNoWayToTellIsToldMissingAndNotSilentToo) {
  standIn(R"({"trace": ")" + trace() + R"("})");
  start();
  // Fixes at the receiver's beat, so that the silence watch is on.
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 4; }, 10));
  standin_.kill();
  standin_.waitForFinished();
  const double lastFixSec = Date::now().secondsSince1970();
  standIn(R"({"level": 0})", false);

  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 5));
  waitFor([] { return false; }, lastFixSec + 32 - Date::now().secondsSince1970());
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Missing));
}

TEST_F(SystemPositionSourceTest, AServiceThatTheBusStartsForTheRunIsAskedOnceAndStartedAgainWhenItCrashes) {
  // As GeoClue, which the bus starts when first asked and which leaves after a minute without clients.
  startedByTheBus(R"({"trace": ")" + trace() + R"("})");
  start();
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));

  // A second client would have the user's agent ask again.
  const std::string calls = test::contentsOf(folder_ / "calls.log");
  int clients = 0;
  for (auto at = calls.find("GetClient"); at != std::string::npos; at = calls.find("GetClient", at + 1)) {
    ++clients;
  }
  EXPECT_EQ(clients, 1) << calls;
  EXPECT_TRUE(failures_.empty());

  // Crashed mid-run, it is started again by the bus, which nothing but our own calls would ask to, and the run has
  // its positions again.
  const QDBusReply<uint> owner = QDBusConnection::systemBus().interface()->servicePid(u"org.freedesktop.GeoClue2"_s);
  ASSERT_TRUE(owner.isValid());
  signalProcess(owner.value(), SIGKILL);
  const std::size_t before = fixes_.size();
  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= before + 3; }, 10));
  EXPECT_TRUE(failures_.empty());
}

/// The longest that the main thread went without a turn, as a timer every 50 ms sees it.
class Turns {
public:
  Turns() {
    tick_.start(0.05, [this] {
      const auto now = std::chrono::steady_clock::now();
      longestSec_ = std::max(longestSec_, std::chrono::duration<double>(now - last_).count());
      last_ = now;
    });
  }

  double longestSec() const { return longestSec_; }

private:
  Timer tick_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  double longestSec_ = 0;
};

TEST_F(SystemPositionSourceTest, AServiceThatHangsHoldsNothingAndIsHeardAgainWhenItGoesOnOrIsReplaced) {
  // A service that is stopped, deadlocked or stuck answers no call, and the bus gives up on each only after 25 s.
  const auto hang = [this] { signalStandIn(SIGSTOP); };
  const auto goOn = [this] { signalStandIn(SIGCONT); };
  const auto replace = [this] {
    standin_.kill();
    standin_.waitForFinished();
    standIn(R"({"trace": ")" + trace() + R"("})");
  };
  const auto heard = [this] {
    const std::size_t before = fixes_.size();
    return waitFor([&] { return fixes_.size() >= before + 3; }, 10);
  };
  standIn(R"({"trace": ")" + trace() + R"("})");
  Turns turns;

  // Hung before the run starts, it is heard once it goes on.
  hang();
  start();
  waitFor([] { return false; }, 2);
  goOn();
  EXPECT_TRUE(heard());

  // Hung mid-run as the run asks for a coarser accuracy, which starts a client anew, it is heard once replaced.
  hang();
  source_->start(engine::kLocationAccuracyThreeKilometers);
  waitFor([] { return false; }, 2);
  replace();
  EXPECT_TRUE(heard());

  // Hung as the run stops, and the next one starts: the receiver that was let go says nothing when it goes on.
  hang();
  source_->stop();
  source_->start(engine::kLocationAccuracyBest);
  waitFor([] { return false; }, 2);
  goOn();
  EXPECT_TRUE(heard());

  // And hung as the source goes.
  hang();
  source_.reset();
  waitFor([] { return false; }, 1);

  EXPECT_LT(turns.longestSec(), 0.3);
  EXPECT_TRUE(failures_.empty());
  goOn();
}

TEST_F(SystemPositionSourceTest, AServiceThatHangsAsVeloraStartsHoldsTheStartAMomentAndIsHeardOnceItGoesOn) {
  standIn(R"({"trace": ")" + trace() + R"("})");
  signalStandIn(SIGSTOP);
  const auto began = std::chrono::steady_clock::now();
  SensorChoice choice = chooseSensors({}, Date::now());
  const double tookSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  EXPECT_LT(tookSec, 3);
  EXPECT_FALSE(choice.usesSimulatedRunner);
  ASSERT_TRUE(choice.position);
  EXPECT_TRUE(choice.hasRealPositions);
  start(std::move(choice.position));
  waitFor([] { return false; }, 2);
  signalStandIn(SIGCONT);
  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(SystemPositionSourceTest, AServiceHungPastTheBussTimeOutIsToldNotToAnswerAndHeardOnceItGoesOn) {
  standIn(R"({"trace": ")" + trace() + R"("})");
  signalStandIn(SIGSTOP);
  const double hungSec = Date::now().secondsSince1970();
  start();
  // The bus gives up on the question after 25 s, while the service holds its name throughout.
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 30));
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Unanswered));
  // Asked again and again, it is heard however long it hangs.
  waitFor([] { return false; }, hungSec + 40 - Date::now().secondsSince1970());
  signalStandIn(SIGCONT);

  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Unanswered));
}

TEST_F(SystemPositionSourceTest, AServiceThatHangsAndIsThenKilledIsToldAsOneThatLeavesMidRun) {
  standIn(R"({"trace": ")" + trace() + R"("})");
  signalStandIn(SIGSTOP);
  start();
  waitFor([] { return false; }, 5);
  standin_.kill();
  standin_.waitForFinished();
  const double goneSec = Date::now().secondsSince1970();

  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 35));
  EXPECT_NEAR(Date::now().secondsSince1970() - goneSec, 30, 2);
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Silent));
  EXPECT_TRUE(fixes_.empty());
}

TEST_F(SystemPositionSourceTest, TheProcessEndsAtOnceAndCleanlyWhateverItsReceiversAreDoing) {
  static constexpr const char* kChildsQuit = "VELORA_TEST_CHILDS_QUIT";
  if (qEnvironmentVariableIsSet(kParentsBus)) {
    // The child: asks whether the service is there, as Velora does as it starts, or not; starts, and after this many
    // milliseconds, in which the main thread does nothing, stops the run, starts it anew or leaves it running, and
    // ends at once.
    const QStringList quit = qEnvironmentVariable(kChildsQuit).split(u',');
    if (quit[2] == u"ask"_s) {
      systemPositionServiceIsThere();
    }
    start();
    std::this_thread::sleep_for(std::chrono::milliseconds(quit[0].toInt()));
    if (quit[1] == u"stop"_s) {
      source_->stop();
    } else if (quit[1] == u"restart"_s) {
      source_->start(engine::kLocationAccuracyThreeKilometers);
    }
    return;
  }
  // Each child at its own moment: loading the plugin, asking the service, stopping and letting its receiver go, or
  // starting another. Crashes at exit come in a few children out of many, hence so many.
  const auto children = [this](int count) {
    std::vector<std::unique_ptr<QProcess>> started;
    for (int index = 0; index < count; ++index) {
      auto& child = *started.emplace_back(std::make_unique<QProcess>());
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(QString::fromLatin1(kParentsBus), qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));
      // The parent's shard would leave the child's one test out.
      environment.remove(u"GTEST_TOTAL_SHARDS"_s);
      environment.remove(u"GTEST_SHARD_INDEX"_s);
      const char* const ways[] = {"stop", "restart", "run"};
      // Every other child of each way asks first, and one that asks a service that hangs leaves its question
      // unanswered on a thread of its own.
      environment.insert(
          QString::fromLatin1(kChildsQuit),
          u"%1,%2,%3"_s.arg(index * 7 % 60).arg(ways[index % 3]).arg(index / 3 % 2 ? u"ask"_s : u"start"_s));
      child.setProcessEnvironment(environment);
      child.setProcessChannelMode(QProcess::MergedChannels);
      child.start(
          QCoreApplication::applicationFilePath(),
          {u"--gtest_filter=SystemPositionSourceTest.TheProcessEndsAtOnceAndCleanlyWhateverItsReceiversAreDoing"_s});
    }
    return started;
  };
  const auto expectClean = [](std::vector<std::unique_ptr<QProcess>> started, double limitSec) {
    const auto began = std::chrono::steady_clock::now();
    for (const auto& child : started) {
      ASSERT_TRUE(child->waitForFinished(30'000));
      const std::string output = child->readAll().toStdString();
      EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output;
      EXPECT_EQ(child->exitCode(), 0) << output;
      EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 1 test."));
      EXPECT_THAT(output, testing::Not(testing::HasSubstr("Sanitizer"))) << output;
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), limitSec);
  };
  standIn(R"({"trace": ")" + trace() + R"("})");
  expectClean(children(24), 10);

  // Hung, it keeps every call waiting for 25 s, and the children end all the same, their files flushed.
  signalStandIn(SIGSTOP);
  auto hung = children(6);
  expectClean(std::move(hung), 8);
  signalStandIn(SIGCONT);
}

TEST_F(SystemPositionSourceTest, TheRealServiceRestartedOrHungMidRunIsHeardAgain) {
  std::string why;
  const qint64 daemon = startRealService(why);
  if (!daemon) {
    GTEST_SKIP() << why;
  }
  start();
  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 15)) << standin_.readAllStandardError().toStdString();
  EXPECT_NEAR(fixes_.back().latitudeDegrees, 52.09, 0.01);
  EXPECT_NEAR(fixes_.back().longitudeDegrees, 5.12, 0.0001);
  EXPECT_NEAR(fixes_.back().altitudeMeters, 4, 0.1);

  signalDaemon(daemon, SIGKILL);
  const qint64 next = nextRealDaemon();
  ASSERT_NE(next, 0);
  std::size_t before = fixes_.size();

  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= before + 3; }, 15))
      << standin_.readAllStandardError().toStdString();

  // Hung mid-run, while its receiver goes on sending, and asked as another launch of Velora starts: the question
  // holds that start a moment, and the run has its positions again once the daemon goes on.
  signalDaemon(next, SIGSTOP);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(systemPositionServiceIsThere());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 3);
  waitFor([] { return false; }, 3);
  signalDaemon(next, SIGCONT);
  before = fixes_.size();
  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= before + 3; }, 15))
      << standin_.readAllStandardError().toStdString();
  EXPECT_NEAR(fixes_.back().latitudeDegrees, 52.09, 0.01);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(SystemPositionSourceTest, TheRealServiceHungPastTheBussTimeOutIsToldNotToAnswerAndHeardOnceItGoesOn) {
  std::string why;
  const qint64 daemon = startRealService(why);
  if (!daemon) {
    GTEST_SKIP() << why;
  }
  // Heard from once first, which it is only once it has the agent that it asks as each client starts.
  start();
  ASSERT_TRUE(waitFor([&] { return !fixes_.empty(); }, 15)) << standin_.readAllStandardError().toStdString();
  source_->stop();
  fixes_.clear();
  signalDaemon(daemon, SIGSTOP);
  const double hungSec = Date::now().secondsSince1970();
  source_->start(engine::kLocationAccuracyBest);
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 30));
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Unanswered));
  waitFor([] { return false; }, hungSec + 40 - Date::now().secondsSince1970());
  signalDaemon(daemon, SIGCONT);

  ASSERT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 15)) << standin_.readAllStandardError().toStdString();
  EXPECT_NEAR(fixes_.back().latitudeDegrees, 52.09, 0.01);
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Unanswered));
}

TEST_F(SystemPositionSourceTest, AServiceMissingAsVeloraStartsBesideAnAccelerometerIsAskedOnceItComes) {
  // A tree stands for the phone's accelerometer, whose launch is the machine's whether or not its location service is
  // there, as while it is upgraded or after a crash.
  SensorChoice choice = chooseSensors({.iioDir = test::toQString(folder_.path())}, Date::now());

  EXPECT_EQ(windowTitle(choice), u"Velora"_s);
  ASSERT_TRUE(choice.position);
  start(std::move(choice.position));
  ASSERT_TRUE(waitFor([&] { return !failures_.empty(); }, 5));
  standIn(R"({"trace": ")" + trace() + R"("})");
  EXPECT_TRUE(waitFor([&] { return fixes_.size() >= 3; }, 10));
  EXPECT_THAT(failures_, ElementsAre(PositionFailure::Missing));
}

TEST_F(SystemPositionSourceTest, WithoutAnAccelerometerTheAutomaticChoiceTakesTheServiceWhenItAnswers) {
  if (QString problem; makeSystemAccelerationSource(problem) || !problem.isEmpty()) {
    GTEST_SKIP() << "this machine has an accelerometer";
  }
  const SensorChoice without = chooseSensors({}, Date::now());
  // Asked for, the source is there for a service that may start later, but the title tells only what answered.
  const SensorChoice asked = chooseSensors({.sensors = Options::Sensors::Real}, Date::now());
  standIn(R"({"start": "deny"})");
  const SensorChoice with = chooseSensors({}, Date::now());
  // A tree without an accelerometer in it, which is told, beside the service.
  const SensorChoice tree = chooseSensors({.iioDir = test::toQString(folder_.path())}, Date::now());

  EXPECT_EQ(windowTitle(without), u"Velora (simulated runner)"_s);
  EXPECT_TRUE(asked.position);
  EXPECT_EQ(windowTitle(asked), u"Velora"_s);
  EXPECT_TRUE(with.position);
  EXPECT_FALSE(with.acceleration);
  EXPECT_EQ(windowTitle(with), u"Velora (real GPS)"_s);
  EXPECT_TRUE(tree.position);
  EXPECT_FALSE(tree.accelerometerProblem.isEmpty());
  EXPECT_EQ(windowTitle(tree), u"Velora (real GPS)"_s);
}

}  // namespace
}  // namespace velora::platform
