#include <QProcess>

#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tools/drive/session.h"

namespace velora::drive {
namespace {

using testing::HasSubstr;

class DriveTest : public testing::Test {
protected:
  struct Outcome {
    int status;
    std::string output;
  };

  QString path(const QString& name) const { return test::toQString(folder.path()) + u'/' + name; }

  void start(QProcess& process, const QStringList& arguments, const char* program = "bin/velora-drive") const {
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList common{u"--data-dir"_s, path(u"data"_s), u"--lang"_s, u"en"_s};
    process.start(test::toQString(test::buildPath(program)), common + arguments);
  }

  static Outcome finish(QProcess& process) {
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished());
    return {process.exitCode(), process.readAll().toStdString()};
  }

  Outcome drive(const QByteArray& script, const QStringList& options = {}) const {
    QProcess process;
    start(process, options + QStringList(u"-"_s));
    process.write(script);
    return finish(process);
  }

  test::TemporaryFolder folder;
};

TEST(CommandTest, AHashStartsACommentUnlessItIsPartOfTheText) {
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
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("line 3: " + std::string(command)), HasSubstr(reason), HasSubstr("[History]")));
  }
  EXPECT_FALSE(QFile::exists(path(u"late.png"_s)));
}

TEST_F(DriveTest, TheClockGoesOnAfterAKillAndARestart) {
  // The status bar shows the time of day, so equal pictures mean equal clocks.
  const auto picture = [&](const QByteArray& script, const QString& now) {
    EXPECT_EQ(drive(script + "shot " + path(u"shot.png"_s).toUtf8(), {u"--now"_s, now}).status, 0);
    return QImage(path(u"shot.png"_s)).copy(0, 0, 320, 20);
  };
  const QImage later = picture("wait 600\nkill\nwait 600\nrestart\n", u"2012-05-01T09:00:10Z"_s);
  EXPECT_TRUE(later == picture({}, u"2012-05-01T09:20:10Z"_s));
  EXPECT_FALSE(later == picture({}, u"2012-05-01T09:10:10Z"_s));
}

TEST_F(DriveTest, SetStoresTypedValuesThatSurviveAKill) {
  ASSERT_EQ(drive("set whole 3\nset real 2.5\nset flag true\nset name Ada L\nkill\n").status, 0);
  const test::TestPlatform platform({.dataDir = path(u"data"_s)});
  using Kind = platform::Value::Kind;
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(defaults.value(u"whole"_s).kind(), Kind::Integer);
  EXPECT_EQ(defaults.real(u"real"_s), 2.5);
  EXPECT_EQ(defaults.value(u"flag"_s).kind(), Kind::Boolean);
  EXPECT_EQ(defaults.text(u"name"_s), u"Ada L"_s);
}

TEST_F(DriveTest, PhrasesAndConditionsOutliveTheProcessAndAreHeardOnce) {
  const platform::Options options{.dataDir = path(u"data"_s)};
  Script script(
      test::toQString(folder.write("script", "event offline\nrestart\nspoken\nspoken\nheard one mile\nheard mile")));
  Progress().save(path(u"progress"_s));
  {
    Session first(options, path(u"progress"_s));
    platform::ClipLog& log = platform::AudioSession::shared().clipLog();
    const platform::PhraseId phrase = log.newPhrase();
    for (const QString& clip : {u"en/one.m4a"_s, u"en/mile.m4a"_s, u"en/completed.m4a"_s}) {
      log.record(clip, phrase);
    }
    ASSERT_TRUE(first.follow(script));
  }
  Progress progress = Progress::load(path(u"progress"_s));
  progress.ending = Progress::Ending::None;
  progress.save(path(u"progress"_s));

  Session second(options, path(u"progress"_s));
  EXPECT_FALSE(platform::NetworkMonitor::shared().isOnline());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(second.follow(script));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one mile completed\n");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("line 6: heard mile"));
}

TEST_F(DriveTest, WhatCannotStartSaysSo) {
  QFile trace(path(u"trace.csv"_s));
  ASSERT_TRUE(trace.open(QIODevice::WriteOnly) && trace.write("t,x,y,z\n0,0,0,up\n") && trace.flush());
  const std::pair<QStringList, const char*> cases[] = {
      {{u"--scale"_s, u"huge"_s}, "--scale"},
      {{u"--service"_s, u"https://example.org"_s}, "this machine"},
      {{u"--accel"_s, trace.fileName()}, "trace.csv"},
  };
  for (const auto& [options, reason] : cases) {
    const Outcome outcome = drive({}, options);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.output, HasSubstr(reason));
  }
}

TEST_F(DriveTest, ASecondInstanceOnTheSameFolderIsRefused) {
  QProcess first;
  start(first, {u"-"_s});
  first.write("texts\n");
  ASSERT_TRUE(first.waitForReadyRead());

  QProcess second;
  start(second, {}, "bin/velora");
  const Outcome outcome = finish(second);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.output, HasSubstr("already"));
  EXPECT_EQ(finish(first).status, 0);
}

}  // namespace
}  // namespace velora::drive
