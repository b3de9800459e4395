/*
 * Runs the built replay program as a separate process and judges it only by what it leaves
 * outside: exit status, JSON figures on standard output and messages on standard error. The tests
 * start processes through execute, which packs the three into an Outcome, and errorsPercent
 * repeats that for the recordings that a truth table lists. Tests on shared recordings are skipped
 * where those are absent, while the last test writes its own small inputs into a temporary folder.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::replay {
namespace {

using test::toQString;

struct Outcome {
  // Output that is not JSON, a missing key or a value that is not a number gives -1, which no real
  // count or distance can be. Against a truth of 100 that is an error of 101 per cent, so the
  // limits below catch it.
  double figure(const char* name) const { return QJsonDocument::fromJson(output)[QLatin1String(name)].toDouble(-1); }

  int status = -1;
  QByteArray output;
  QByteArray errors;
};

// Waits without a time limit, and reads both streams only after the end, so they are complete. A
// program that cannot start or that crashes gives status -1, which no expected status here
// matches.
Outcome execute(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  const bool exited = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
  return {exited ? process.exitCode() : -1, process.readAllStandardOutput(), process.readAllStandardError()};
}

QString replayProgram() {
  return toQString(test::buildPath("bin/velora-replay"));
}

/// How far the program's figure is from the truth, in per cent, for each recording of a folder.
std::vector<double> errorsPercent(const std::string& folder, const QString& option, const char* figure) {
  const auto truth = QString::fromStdString(test::contentsOf(test::sharedDataPath(folder) / "truth.csv"));
  std::vector<double> errors;
  // The first row holds the headings and is dropped; empty rows are skipped, so a final newline
  // adds no recording. Cell 0 is a file name within the folder and cell 1 its true figure.
  for (const QString& row : truth.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
    const QStringList cells = row.split(u',');
    const Outcome run =
        execute(replayProgram(), {option, toQString(test::sharedDataPath(folder) / cells[0].toStdString())});
    // The sign is dropped, so that 97 and 103 against 100 both count as 3 and cannot cancel out in
    // a mean.
    errors.push_back(100 * std::abs(run.figure(figure) / cells[1].toDouble() - 1));
  }
  return errors;
}

TEST(ReplayProgram, CountsTheStepsOfRealWalks) {
  SKIP_WITHOUT_SHARED_DATA();
  const auto errors = errorsPercent("steps", u"--accel"_s, "steps");
  // Each accepts an empty list and the mean would divide by zero, so a truth table without rows
  // has to fail here.
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors, testing::Each(testing::Le(5)));
  EXPECT_LE(std::reduce(errors.begin(), errors.end()) / static_cast<double>(errors.size()), 1.5);
}

TEST(ReplayProgram, AgreesWithTheWatchOnRealRuns) {
  SKIP_WITHOUT_SHARED_DATA();
  const auto errors = errorsPercent("gps", u"--gps"_s, "distance_m");
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors, testing::Each(testing::Le(3)));
}

TEST(ReplayProgram, ExportsValidGpxEvenWhereNumbersHaveADecimalComma) {
  SKIP_WITHOUT_SHARED_DATA();
  const test::TemporaryFolder folder;
  // The locale is compiled into the temporary folder and found through LOCPATH, so the machine
  // need not have it installed.
  execute(u"localedef"_s, {u"-i"_s, u"de_DE"_s, u"-f"_s, u"UTF-8"_s, toQString(folder / "de_DE.UTF-8")});
  const QStringList german{u"LOCPATH="_s + toQString(folder.path()), u"LC_ALL=de_DE.UTF-8"_s};
  // Without this check a locale that failed to build would leave the decimal point in place, and
  // the rest would pass without testing the comma.
  ASSERT_EQ(execute(u"env"_s, german + QStringList{u"locale"_s, u"decimal_point"_s}).output, QByteArray(",\n"));

  const QString gpx = toQString(folder / "run.gpx");
  const QString trace = toQString(test::sharedDataPath("gps/clean-5k.csv"));
  const Outcome run = execute(u"env"_s, german + QStringList{replayProgram(), u"--gps"_s, trace, u"--gpx-out"_s, gpx});
  ASSERT_GT(run.figure("distance_m"), 4000) << run.output.toStdString();
  const Outcome check =
      execute(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, toQString(test::sharedDataPath("gpx.xsd")), gpx});
  EXPECT_EQ(check.status, 0) << check.errors.toStdString();

  const double meters = run.figure("distance_m");
  // The exported route is read back, this time without the German settings, and must give the same
  // distance within 2 per cent: 100 m for a run of 5000 m.
  EXPECT_NEAR(execute(replayProgram(), {u"--gps"_s, gpx}).figure("distance_m"), meters, 0.02 * meters);
}

TEST(ReplayProgram, SaysWhatIsWrongAndPrintsNoFigures) {
  const test::TemporaryFolder folder;
  const auto trace = [&](const char* name, const std::string& rows) {
    return toQString(folder.write(name, "t,x,y,z\n0,0,0,9.8\n" + rows));
  };
  const struct {
    QStringList arguments;
    int status;
    const char* message;
  } cases[] = {
      {{u"--accel"_s, trace("bad.csv", "1,0,zero,9.8\n")}, 2, "bad.csv:3"},
      // A time past a week is a date or milliseconds, and its line says where it is.
      {{u"--accel"_s, trace("long.csv", "1,0,0,9.8\n1e6,0,0,9.8\n")}, 2, "long.csv:4: the time is more than a week"},
      {{u"--gps"_s, toQString(folder.write("long-gps.csv", "t,lat,lon\n0,51.5,-0.1\n\n604801,51.5,-0.1\n"))},
       2,
       "long-gps.csv:4: the time is more than a week"},
      // A route's times are dates, counted from its first point: no advice on how to count them.
      {{u"--gps"_s,
        toQString(folder.write("long.gpx",
                               "<gpx><trk><trkseg>\n"
                               "<trkpt lat=\"51.5\" lon=\"-0.1\"><time>2020-01-01T00:00:00Z</time></trkpt>\n"
                               "<trkpt lat=\"51.5\" lon=\"-0.1\"><time>2020-03-01T00:00:00Z</time></trkpt>\n"
                               "</trkseg></trk></gpx>\n"))},
       2,
       "long.gpx:3: the time is more than a week from the start\n"},
      {{u"--gps"_s, toQString(folder / "missing.csv")}, 2, "missing.csv"},
      {{u"--fast"_s}, 2, "fast"},
      {{}, 2, "--accel"},
      {{u"--accel"_s, trace("good.csv", "1,0,0,9.8\n"), u"--gpx-out"_s, u"/dev/full"_s}, 1, "cannot write"},
  };
  // Bad input and bad arguments end with 2, a failed write with 1. The message need only occur
  // somewhere in the errors.
  for (const auto& [arguments, status, message] : cases) {
    const Outcome run = execute(replayProgram(), arguments);
    EXPECT_EQ(run.status, status) << message;
    EXPECT_THAT(run.errors.toStdString(), testing::HasSubstr(message));
    EXPECT_TRUE(run.output.isEmpty());
  }
}

}  // namespace
}  // namespace velora::replay
