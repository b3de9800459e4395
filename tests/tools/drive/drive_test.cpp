/*
 * Tests the script driver mostly from the outside: a test feeds a script to the driver's standard
 * input, waits for the process to end, and checks its exit status and what it printed. Each such
 * run is a new process, and runs that name the same data folder hand their state on to the next.
 * Tests that need a service start one in a further process and steer it through its control paths.
 * A few tests use the parser, the session or the platform classes directly in their own process.
 */
#include <QProcess>
#include <QTcpSocket>

#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tools/drive/session.h"

namespace velora::drive {
namespace {

using testing::HasSubstr;

// Holds the folder under which a test's processes keep their data. It is new for each test, so
// state passes between the runs of one test but not between tests.
class DriveTest : public testing::Test {
protected:
  // As the tests below expect, 0 is a script that ran through, 1 one that failed at a command, and
  // 2 a program that could not start.
  struct Outcome {
    int status;
    std::string output;
  };

  QString path(const QString& name) const { return test::toQString(folder.path()) + u'/' + name; }

  void start(QProcess& process, const QStringList& arguments, const char* program = "bin/velora-drive",
             const QString& dataDir = u"data"_s) const {
    // Errors and normal output arrive in one stream, so a test can look for either in
    // `Outcome::output`.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // These come before the test's own arguments. The voice pack test relies on that: its `--lang
    // de` follows the `--lang en` here and has to win.
    const QStringList common{u"--data-dir"_s, path(dataDir), u"--lang"_s, u"en"_s};
    process.start(test::toQString(test::buildPath(program)), common + arguments);
  }

  static Outcome finish(QProcess& process) {
    // Ends the script. Without this, a driver that reads its standard input would wait for more
    // lines until the timeout. What is still buffered is written before the channel closes.
    process.closeWriteChannel();
    // Far beyond what a script takes, even under the sanitizers, which make a two-hour wait last half a minute.
    constexpr int kScriptTimeoutMs = 300'000;
    EXPECT_TRUE(process.waitForFinished(kScriptTimeoutMs));
    return {process.exitCode(), process.readAll().toStdString()};
  }

  Outcome drive(const QByteArray& script, const QStringList& options = {}, const QString& dataDir = u"data"_s) const {
    QProcess process;
    // The final `-` makes the driver take its script from standard input.
    start(process, options + QStringList(u"-"_s), "bin/velora-drive", dataDir);
    process.write(script);
    return finish(process);
  }

  test::TemporaryFolder folder;
};

/// A velora-standin of its own, in another process as with_standin starts it.
class StandinProcess {
public:
  // Port 0 leaves the choice to the system, so the address is known only from the first line that
  // the process prints, and the constructor has to wait for it.
  StandinProcess(const QString& stateDir, const QStringList& options) {
    process_.start(test::toQString(test::buildPath("bin/velora-standin")),
                   QStringList{u"--port"_s, u"0"_s, u"--state"_s, stateDir} + options);
    EXPECT_TRUE(process_.waitForReadyRead());
    address = QString::fromUtf8(process_.readLine().trimmed());
  }
  ~StandinProcess() {
    // Waiting after the kill makes sure that the process has ended before the fixture removes the
    // folder that holds its state.
    process_.kill();
    process_.waitForFinished();
  }
  StandinProcess(const StandinProcess&) = delete;
  StandinProcess& operator=(const StandinProcess&) = delete;

  /// The status and body of `/control/clock` with this query.
  std::pair<int, QByteArray> clock(const QByteArray& query = {}) const { return control("clock" + query); }

  /// The status and body of `/control/` with this path and query.
  std::pair<int, QByteArray> control(const QByteArray& order) const {
    // Speaks HTTP by hand over a blocking socket, so a test needs neither a running event loop nor
    // the client that the driver itself uses.
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, static_cast<quint16>(QUrl(address).port()));
    EXPECT_TRUE(socket.waitForConnected());
    // `Connection: close` makes the end of the connection mark the end of the reply, which is what
    // the loop below waits for.
    socket.write("GET /control/" + order + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead()) {
    }
    const QByteArray reply = socket.readAll();
    // In `HTTP/1.1 200 OK` the status is the three characters from index 9, and the body starts
    // four bytes after the beginning of the blank line. An empty reply gives status 0.
    return {reply.mid(9, 3).toInt(), reply.mid(reply.indexOf("\r\n\r\n") + 4)};
  }

  // Reads the clock without setting it. A body that is no number gives 0.
  double time() const { return clock().second.toDouble(); }

  QString address;

private:
  QProcess process_;
};

TEST(CommandTest, AHashStartsACommentUnlessItIsPartOfTheText) {
  // The hash before `ten minutes` starts a comment, while the one in `Run #3` stays in the text. A
  // line that begins with a hash, after blanks, gives an empty name and argument. The first case
  // also drops the outer blanks and the carriage return.
  const std::array<QString, 3> cases[] = {
      {u"  tap  Start a New Run \r"_s, u"tap"_s, u"Start a New Run"_s},
      {u"wait 600  # ten minutes"_s, u"wait"_s, u"600"_s},
      {u"expect Run #3"_s, u"expect"_s, u"Run #3"_s},
      {u"  #tap Home"_s, {}, {}},
  };
  for (const auto& [line, name, argument] : cases) {
    EXPECT_EQ(Command::parse(line).name, name);
    EXPECT_EQ(Command::parse(line).argument, argument);
  }
}

TEST_F(DriveTest, TheFirstFailureStopsTheScriptAndSaysWhereAndWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap Nowhere", "is not on the screen"},
      {"expect Nowhere", "no visible text"},
      {"absent Home", "a visible text"},
      {"back", "the back button"},
      {"type hello", "no text field"},
      {"heard one mile", "no phrase"},
      {"wait -1", "not a number"},
      {"drag 1 2 3", "takes X1"},
      {"event quake", "gps-lost"},
      {"kill now", "takes nothing"},
      {"jump", "no command"},
  };
  for (const auto& [command, reason] : cases) {
    const Outcome outcome = drive("# first\nkill\n" + QByteArray(command) + "\nshot " + path(u"late.png"_s).toUtf8());
    EXPECT_EQ(outcome.status, 1);
    // Besides the line and the reason, the output has to hold `[History]`, a text of the screen at
    // which the script stopped.
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("line 3: " + std::string(command)), HasSubstr(reason), HasSubstr("[History]")));
  }
  EXPECT_FALSE(QFile::exists(path(u"late.png"_s)));
}

TEST_F(DriveTest, TheClockGoesOnAfterAKillAndARestart) {
  // The status bar shows the time of day, so equal pictures mean equal clocks.
  const auto picture = [&](const QByteArray& script, const QString& now) {
    // The data folder is the same for all the pictures, and each run overwrites the last file, so
    // the part that is compared is copied out at once.
    EXPECT_EQ(drive(script + "shot " + path(u"shot.png"_s).toUtf8(), {u"--now"_s, now}).status, 0);
    return QImage(path(u"shot.png"_s)).copy(0, 0, 320, 20);
  };
  // Two waits of 600 seconds make 20 minutes, so the clock should stand at 09:20:10. A clock that
  // lost one of them would stand at 09:10:10; that picture must differ, which also shows that the
  // pictures can tell times apart.
  const QImage later = picture("wait 600\nkill\nwait 600\nrestart\n", u"2012-05-01T09:00:10Z"_s);
  EXPECT_TRUE(later == picture({}, u"2012-05-01T09:20:10Z"_s));
  EXPECT_FALSE(later == picture({}, u"2012-05-01T09:10:10Z"_s));
}

TEST_F(DriveTest, OnTheRealClockAWaitTakesItsTime) {
  const auto began = std::chrono::steady_clock::now();
  const Outcome outcome = drive("wait 3\ntap Cancel\nexpect Start a New Run\n", {u"--real-clock"_s});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // There is a lower bound only, as starting the process adds a time that varies. The steady clock
  // is not moved by changes to the system's time.
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
}

TEST_F(DriveTest, SetStoresTypedValuesThatSurviveAKill) {
  // The script ends with `kill`, so the values must have been stored by then and not on an orderly
  // quit.
  ASSERT_EQ(drive("set whole 3\nset real 2.5\nset flag true\nset name Ada L\nkill\n").status, 0);
  // Made on the folder that the script wrote to, before the defaults are read, and kept until the
  // end of the test.
  const test::TestPlatform platform({.dataDir = path(u"data"_s)});
  using Kind = platform::Value::Kind;
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(defaults.value(u"whole"_s).kind(), Kind::Integer);
  EXPECT_EQ(defaults.real(u"real"_s), 2.5);
  EXPECT_EQ(defaults.value(u"flag"_s).kind(), Kind::Boolean);
  // The value keeps its blank: in `set name Ada L` the first word is the key and all the rest is
  // the value.
  EXPECT_EQ(defaults.text(u"name"_s), u"Ada L"_s);
}

TEST_F(DriveTest, PhrasesAndConditionsOutliveTheProcessAndAreHeardOnce) {
  const platform::Options options{.dataDir = path(u"data"_s)};
  Script script(
      test::toQString(folder.write("script", "event offline\nrestart\nspoken\nspoken\nheard one mile\nheard mile")));
  Progress().save(path(u"progress"_s));
  {
    // The block ends the first session before the second is made, as one process ends before the
    // next begins.
    Session first(options, path(u"progress"_s));
    platform::ClipLog& log = platform::AudioSession::shared().clipLog();
    // The three clips share one phrase number, which is why they are later heard as the single
    // phrase `one mile completed`.
    const platform::PhraseId phrase = log.newPhrase();
    for (const QString& clip : {u"en/one.m4a"_s, u"en/mile.m4a"_s, u"en/completed.m4a"_s}) {
      log.record(clip, phrase);
    }
    ASSERT_TRUE(first.follow(script));
  }
  Progress progress = Progress::load(path(u"progress"_s));
  // Clears the ending that the first session left in the file; the rest of the progress stays as
  // it was saved.
  progress.ending = Progress::Ending::None;
  progress.save(path(u"progress"_s));

  Session second(options, path(u"progress"_s));
  EXPECT_FALSE(platform::NetworkMonitor::shared().isOnline());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(second.follow(script));
  // Of the two `spoken` lines only the first finds something to print. `heard one mile` still
  // finds the phrase after that, so the two commands use it up separately; then `heard mile` has
  // nothing left and fails.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one mile completed\n");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("line 6: heard mile"));
}

TEST_F(DriveTest, WhatCannotStartSaysSo) {
  QFile trace(path(u"trace.csv"_s));
  // The file exists but `up` is not a number, so the third case fails on the contents. The flush
  // matters because the file stays open here while the driver's process reads it.
  ASSERT_TRUE(trace.open(QIODevice::WriteOnly) && trace.write("t,x,y,z\n0,0,0,up\n") && trace.flush());
  const std::pair<QStringList, const char*> cases[] = {
      {{u"--scale"_s, u"huge"_s}, "--scale"},
      {{u"--service"_s, u"https://example.org"_s}, "this machine"},
      {{u"--accel"_s, trace.fileName()}, "trace.csv"},
  };
  for (const auto& [options, reason] : cases) {
    const Outcome outcome = drive({}, options);
    // The script is empty, so the status can come from the options alone.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.output, HasSubstr(reason));
  }
}

TEST_F(DriveTest, WithNoServiceSetEachSignInSaysHowToSetOneAndOpensNoPage) {
  // `expect` is content with a part of a text, so the full advice is checked once and its
  // beginning afterwards. The drag that ends where it began touches a point instead of a text. The
  // `absent` lines follow a dismissed alert and show that no sign-in page was opened behind it.
  const Outcome outcome = drive(
      "tap Facebook\n"
      "expect No service is set up for Velora. Start it with ./run, or give it one with --service URL.\n"
      "tap OK\n"
      "tap Log In with Email\n"
      "type ada@example.com\n"
      "tap Password\n"
      "type secret\n"
      "tap Log In\n"
      "expect No service is set up\n"
      "back\n"
      "tap Cancel\n"
      "tap Settings\n"
      "tap Share Settings\n"
      "drag 160 245 160 245\n"
      "expect No service is set up\n"
      "tap OK\n"
      "expect Share on Twitter\n"
      "absent Cancel\n"
      "tap Home\n"
      "set kUDCheersInstructionsShown true\n"
      "tap Start a New Run\n"
      "tap Do This Later\n"
      "tap Basic\n"
      "tap Get Cheers\n"
      "expect No service is set up\n"
      "tap OK\n"
      "expect Run Setup\n"
      "absent Facebook\n");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

/// The offer at the first launch and the one in Settings.
TEST_F(DriveTest, WithNoServiceSetTheVoicePackOfferSaysHowToSetOneAndOffersNoDownload) {
  const Outcome outcome = drive(
      "expect Your iPhone is set to\n"
      "expect No service is set up for Velora. Start it with ./run, or give it one with --service URL.\n"
      "absent Download Now\n"
      "tap Dismiss\n"
      "tap Cancel\n"
      "tap Settings\n"
      "tap Download Voice Over Pack\n"
      "expect No service is set up\n"
      "absent Download Now\n",
      {u"--lang"_s, u"de"_s});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

/// Kim is signed in, has a game with Bo and a run, and then starts without a service; a service that fails answers
/// as ever.
TEST_F(DriveTest, WithNoServiceSetEachTagSharingAndSyncScreenSaysHowToSetOneAndOffersNoTry) {
  // One service stays up for the whole test, so the account and the game made in the preparation
  // are still known to it in the later cases.
  const StandinProcess standin(path(u"state"_s), {u"--driven"_s});
  const QStringList service{u"--service"_s, standin.address};
  const QByteArray newGame = "tap Outrun Your Friends\ntap Start a New Game\ntap Distance\n";
  const QByteArray sent =
      newGame + "tap Find User\ntype bo@example.com\ntap Add to Game\ntap Continue\ntap Invite Friends\n";
  const QByteArray ran =
      "tap Start a New Run\ntap Basic\ntap Continue\nwait 5\ntap Start\nwait 60\ntap Pause\n"
      "tap End Workout\nwait 5\n";
  // Kim's account, game and first run are all made on the folder `data`, which the signed-in cases
  // then use in turn. Each of them therefore finds what the earlier ones left there, and their
  // order matters.
  const Outcome prepared = drive(
      "tap Create an Account\ntype kim\ntap Email\ntype kim@example.com\ntap Password\ntype correct horse\n"
      "tap Create Account\nwait 5\n" +
          sent +
          "wait 5\nexpect Who's Invited\ntap Home\n"
          "set kUDLastRunCalibrationID earlier\nset kUDCheersInstructionsShown true\n"
          "tap Start a New Run\ntap Do This Later\ntap Basic\ntap Continue\nwait 5\ntap Start\nwait 300\ntap Pause\n"
          "tap End Workout\nwait 5\ntap Done\n",
      service);
  // Stops the test here, since the cases build on this state.
  ASSERT_EQ(prepared.status, 0) << prepared.output;

  const struct {
    // Null means the prepared folder, with Kim signed in. A name means a folder of its own, where
    // nobody has signed in.
    const char* signedOutFolder;
    QByteArray steps;
    // Where a service that is set fails, and what the screen says then. None for sharing, which with a service set
    // opens the network's sign-in pages, nor for a game's own run, which can be made once.
    QByteArray failingTarget;
    QByteArray failureText;
  } cases[] = {
      {"signed_out",
       "tap Cancel\ntap Outrun Your Friends\ntap mailTextField\ntype bo@example.com\ntap Find your invite\n",
       "/velora/velora/v2/services/tag/get_invites", "Network Error"},
      {nullptr, newGame + "tap Find User\ntype bo\ntap Add to Game\n",
       "/velora/velora/v2/services/app/get_public_user_data", "Check your connection"},
      {nullptr, newGame + "tap Velora\n", "/account/account/user/friend", "Your friends could not be loaded."},
      {nullptr, sent, "/velora/velora/v2/services/app/create_tag_challenge", "Try Again?"},
      {nullptr,
       "tap Outrun Your Friends\ntap Distance Game Created by\ntap Comments\ntap messageTextView\n"
       "type Catch me\ntap Send\n",
       "/velora/velora/v2/services/app/add_tag_message", "Unknown Error"},
      {nullptr, "tap History\ntap Basic\ntap Share run\ntap Post to Facebook\n", {}, {}},
      {nullptr, "tap History\ntap Basic\ntap Share run\ntap Post to Twitter\n", {}, {}},
      // The sync panel: on the summary of a run that is not uploaded, in History, which tries again on its own, and
      // in a game with a run of its own, which a game takes once. Offline, the summary's alert gives the advice too.
      {nullptr, ran, "/velora/velora/v2/services/app/upload_run_pin", "Try Again"},
      {nullptr, "tap History\n", "/velora/velora/v2/services/app/check_pin", "Unable to connect"},
      {nullptr,
       "tap Outrun Your Friends\ntap Distance Game Created by\ntap Start Your Run\ntap Continue\nwait 5\n"
       "tap Start\nwait 120\ntap Pause\ntap End Workout\nwait 5\ntap Done\n"
       "tap Outrun Your Friends\ntap Distance Game Created by\n",
       {},
       {}},
      {nullptr, "event offline\n" + ran, {}, {}},
  };
  const QByteArray advice = "No service is set up for Velora. Start it with ./run, or give it one with --service URL.";
  for (const auto& [signedOutFolder, steps, failingTarget, failureText] : cases) {
    const QString folder = signedOutFolder ? QString::fromLatin1(signedOutFolder) : u"data"_s;
    // The case runs first with a service that fails and then with none. An empty target leaves out
    // the first of these.
    if (!failingTarget.isEmpty()) {
      // Has the service answer this one target with status 500 until `clear` below, so that the
      // next case starts without the fault.
      ASSERT_EQ(standin.control("fault?kind=500&target=" + failingTarget).first, 200);
      // `absent No service` checks that a service that is set but fails is not reported as one
      // that is missing. The signed-out case uses `signed_out_set` here, so its second run finds
      // `signed_out` unused.
      const Outcome failed = drive(steps + "wait 2\nexpect " + failureText + "\nabsent No service\n", service,
                                   signedOutFolder ? folder + u"_set"_s : folder);
      EXPECT_EQ(failed.status, 0) << steps.toStdString() << failed.output;
      standin.control("clear");
    }
    // Passes no service, so the same steps must now lead to the advice and to no offer of another
    // try. The failure text of the first run must be gone too; where there is none, its `absent`
    // line is left out.
    const Outcome told =
        drive(steps + "wait 2\nexpect " + advice + "\nabsent Try Again\nabsent Sync Now\nabsent connection\n" +
                  (failureText.isEmpty() ? QByteArray() : "absent " + failureText + "\n"),
              {}, folder);
    EXPECT_EQ(told.status, 0) << steps.toStdString() << told.output;
  }
}

/// The driven one does not listen for later starts: nobody outside the process may reach it.
TEST_F(DriveTest, ASecondInstanceOnTheSameFolderIsRefused) {
  QProcess first;
  // The write channel stays open, so after `texts` the first process waits for more of its script
  // and keeps the folder in use.
  start(first, {u"-"_s});
  first.write("texts\n");
  // Output from the first process proves that it is up. Without this wait the second could get to
  // the folder before it.
  ASSERT_TRUE(first.waitForReadyRead());

  QProcess second;
  // The same default data folder as above, but under the program that is not driven by a script.
  start(second, {}, "bin/velora");
  const Outcome outcome = finish(second);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.output, HasSubstr("already"));
  // Closing its input lets the first process end normally, which shows that the refused start did
  // not disturb it.
  EXPECT_EQ(finish(first).status, 0);
}

TEST_F(DriveTest, ADrivenStandinKeepsTheLatestTimeOfThePhonesAndNoOtherTakesOne) {
  // The moment given to `--now` below, in seconds since 1970.
  constexpr double kStart = 1335862800;  // 09:00
  const StandinProcess standin(path(u"state"_s), {u"--driven"_s});
  const QStringList options{u"--service"_s, standin.address, u"--now"_s, u"2012-05-01T09:00:00Z"_s};
  // Two hours on the virtual clock pass in a moment; a service on its own would date the account just after nine.
  const QByteArray signUp =
      "wait 7200\ntap Create an Account\ntype kim\ntap Email\ntype kim@example.com\n"
      "tap Password\ntype correct horse\ntap Create Account\nwait 5\n";
  ASSERT_EQ(drive(signUp, options).status, 0);
  const double signedUp = standin.time();
  // The wait of 7200 seconds takes the phone to 11:00, and the service has to have followed. The
  // minute above that leaves room for the taps and waits of the sign-up.
  EXPECT_GE(signedUp, kStart + 7200);
  EXPECT_LT(signedUp, kStart + 7200 + 60);

  // A phone whose clock is behind, signed in and asking, does not take the service back with it.
  const Outcome behind = drive("wait 60\n", {u"--service"_s, standin.address, u"--now"_s, u"2012-05-01T08:00:00Z"_s});
  EXPECT_EQ(behind.status, 0);
  // A phone that is behind is not refused, so it has nothing to say about the clock.
  EXPECT_THAT(behind.output, Not(HasSubstr("clock")));
  // This phone got from 08:00 to about 08:01, far behind the service. Exact equality also requires
  // that a driven service's time stands still between requests.
  EXPECT_EQ(standin.time(), signedUp);
  // 1e400 is beyond what a double can hold and `soon` is no number; both are malformed and get
  // 400.
  EXPECT_EQ(standin.clock("?now=1e400").first, 400);
  EXPECT_EQ(standin.clock("?now=soon").first, 400);

  // Services on real time, as a person's phone has them, take no time from anybody; the phone says so and goes on.
  const StandinProcess own(path(u"own"_s), {});
  // The number is well formed, so 403 means that the service takes no time at all, unlike the 400
  // above.
  EXPECT_EQ(own.clock("?now=4000000000").first, 403);
  const Outcome refused = drive("texts\n", {u"--service"_s, own.address});
  EXPECT_EQ(refused.status, 0);
  // `--driven` is in the message about the refused clock, and `[History]` comes from `texts`,
  // which shows that the script still ran.
  EXPECT_THAT(refused.output, AllOf(HasSubstr("--driven"), HasSubstr("[History]")));
}

}  // namespace
}  // namespace velora::drive
