/*
 * Feeds written-out traces to the CSV and GPX readers and checks both the points that come back
 * and the message of each refusal. A test writes its text into a temporary folder and hands the
 * path to readPositionTrace or readAccelerationTrace. Faults arrive as StartupError, whose text
 * names the file and, where one line is to blame, that line. Names that are not UTF-8 go through
 * Options first, as they would from a shell, and accelerations are also played back through
 * RecordedMotion.
 */
#include "platform/simulation/traces/trace_reader.h"

#include "platform/options.h"
#include "platform/simulation/traces/recorded_tracks.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::ThrowsMessage;

class TraceReaderTest : public testing::Test {
protected:
  // The file name is fixed, so the expected messages can begin with "trace:"; the folder in front
  // of it differs from run to run.
  QString trace(std::string_view text) { return test::toQString(folder_.write("trace", text)); }

  test::TemporaryFolder folder_;
};

std::string twentyGoodRowsAnd(const std::string& last) {
  std::string text = "t,lat,lon\n";
  for (int second = 0; second < 20; ++second) {
    text += std::to_string(second) + ",51.5,-0.1\n";
  }
  return text + last;
}

TEST_F(TraceReaderTest, NamesTheFileAndLineOfAFault) {
  const std::string latestTime = twentyGoodRowsAnd("4294967.296,51.5,-0.1\n");
  const std::string hugeTime = twentyGoodRowsAnd("1e308,51.5,-0.1\n");
  const std::pair<const char*, const char*> cases[] = {
      {"", "trace: the file is empty"},
      {"t,lat,lon\n", "trace: the trace has no points"},
      {"t,x,y,z\n0,1,2,3", "trace:1: the header names no column \"lat\""},
      {"t,lat,lon\n0,1,2\n\n1,2", "trace:4: expected 3 values, found 2"},
      {"t,lat,lon\n0,1,2x", "trace:2: \"lon\" is not a number"},
      {"t,lat,lon\n0,,2", "trace:2: \"lat\" has no value"},
      {"t,lat,lon\nnan,1,2", "trace:2: \"t\" is not a number"},
      {"t,lat,lon\n0,NaN,2", "trace:2: \"lat\" is not a number"},
      {"t,lat,lon\ninf,1,2", "trace:2: \"t\" is infinite"},
      {"t,lat,lon\n0,1,-Infinity", "trace:2: \"lon\" is infinite"},
      {"t,lat,lon,alt\n0,1,2,inf", "trace:2: \"alt\" is infinite"},
      {"t,lat,lon\n0,1e400,2", "trace:2: \"lat\" is out of range"},
      {hugeTime.c_str(), "trace:22: the time is later than the longest run, some 49 days from the start"},
      {latestTime.c_str(), "trace:22: the time is later than the longest run, some 49 days from the start"},
      {"t,lat,lon\n0,91,2", "trace:2: the position is out of range"},
      {"t,lat,lon\n5,1,2\n4,1,2", "trace:3: the time runs backwards"},
      {"t,lat,lon\n-100,1,2\n0,1,2", "trace:2: the time is before the start; times are seconds from the start"},
      {"<gpx>\n<trkpt lat='1' lon='2'/></gpx>", "trace:2: the track point has no time"},
      {"<gpx>\n<trkpt lon='2'/></gpx>", "trace:2: the latitude is not a number"},
      {"<gpx>\n<trkpt lat='nan' lon='2'/></gpx>", "trace:2: the latitude is not a number"},
      {"<gpx>\n<trkpt lat='1' lon='-inf'/></gpx>", "trace:2: the longitude is infinite"},
      {"<gpx><trkpt lat='1' lon='2'>\n<time>noon</time>", "trace:2: the time is not in ISO 8601 form"},
      {"<gpx><trkpt lat='1' lon='2'><time>2020-01-01T00:00:00Z</time></trkpt>\n"
       "<trkpt lat='1' lon='2'><time>9999-01-01T00:00:00Z</time></trkpt></gpx>",
       "trace:2: the time is later than the longest run, some 49 days from the start"},
      {"<gpx>\n\n<trk>", "trace:3: Premature end of document."},
  };
  for (const auto& [text, message] : cases) {
    const QString file = trace(text);
    // The message starts with the folder's path, so its end is compared; this also proves that
    // nothing follows the expected text.
    EXPECT_THAT([&] { readPositionTrace(file); }, ThrowsMessage<StartupError>(EndsWith(message)));
  }
  // The engine's clock still holds the last millisecond.
  EXPECT_NO_THROW(readPositionTrace(trace(twentyGoodRowsAnd("4294967.295,51.5,-0.1\n"))));
  // A replay starts at 0, so an earlier sample would never be read.
  for (const auto& [text, message] :
       {std::pair{"t,x,y,z\n-100,0,0,1\n0,0,0,1", "trace:2: the time is before the start"},
        std::pair{"t,x,y,z\n1,0,0,1\n0.5,0,0,1", "trace:3: the time runs backwards"},
        std::pair{"t,x,y,z\n0,0,0,1\n1e308,0,0,1", "trace:3: the time is later than the longest run"},
        std::pair{"t,x,y,z\n0,inf,0,1", "trace:2: \"x\" is infinite"}}) {
    const QString file = trace(text);
    // These expectations leave out the tail of the longer messages, so a part is looked for here
    // and not the end.
    EXPECT_THAT([&] { readAccelerationTrace(file); }, ThrowsMessage<StartupError>(HasSubstr(message)));
  }
  // A file that cannot be opened has no line to name, so the colon after its path is followed by
  // the reason.
  EXPECT_THAT([] { readAccelerationTrace(u"/missing.csv"_s); },
              ThrowsMessage<StartupError>(HasSubstr("/missing.csv: cannot be read")));
}

// Traces copied from older systems keep names that are not UTF-8, which the shell passes on as their bytes: each is
// taken and read by them, and a bad one is named as it most likely reads.
TEST_F(TraceReaderTest, ReadsATraceByTheBytesOfItsName) {
  // The literal is in two pieces because a hex escape takes in every hex digit after it: written
  // in one, the "e" would become part of the escape and not a letter of the name.
  const std::string positions = folder_.write(
      "Stra\xDF"
      "e.csv",
      "t,lat,lon\n0,51.5,-0.1\n1,51.50001,-0.1\n");
  const std::string steps = folder_.write(
      "Gel\xE4"
      "nde.csv",
      "t,x,y,z\n0,0,0,9.8\n0.02,0,0,9.8\n");
  const std::array<const char*, 5> arguments{"velora", "--gps", positions.c_str(), "--accel", steps.c_str()};
  const Options options = Options::parse(arguments.size(), arguments.data(), Options::Program::Application);
  // The two rows lie one second apart, so no fix is filled in between them and the count is that
  // of the rows.
  EXPECT_EQ(readPositionTrace(options.gpsTrace).size(), 2U);
  EXPECT_EQ(readAccelerationTrace(options.accelTrace).size(), 2U);

  // The file exists and can be read, so parsing the options succeeds and the missing column is
  // found later, by the reader. The byte F6 is no valid UTF-8 and is shown as the Latin-1 "ö".
  const std::string bad = folder_.write("B\xF6se.csv", "t,lat\n0,1\n");
  const std::array<const char*, 3> badTrace{"velora", "--gps", bad.c_str()};
  const Options refused = Options::parse(badTrace.size(), badTrace.data(), Options::Program::Application);
  EXPECT_THAT([&] { readPositionTrace(refused.gpsTrace); },
              ThrowsMessage<StartupError>(HasSubstr("/Böse.csv:1: the header names no column \"lon\"")));
  // This path is composed but no file is written to it, so Options::parse itself refuses it before
  // a reader is called.
  const std::string missing = (folder_ / "N\xFCr.csv").string();
  const std::array<const char*, 3> missingTrace{"velora", "--accel", missing.c_str()};
  EXPECT_THAT([&] { Options::parse(missingTrace.size(), missingTrace.data(), Options::Program::Application); },
              ThrowsMessage<StartupError>(
                  HasSubstr("--accel takes a readable file, not \"" + folder_.path().string() + "/Nür.csv\"")));
}

TEST_F(TraceReaderTest, KeepsWhatACsvTraceSaysAndSuppliesTheRest) {
  // The text opens with a UTF-8 byte order mark and ends its lines with CR LF; neither may end up
  // in a column's name or a value. In the optional columns an empty field or a "nan" means not
  // given, whereas "nan" for a latitude is a fault.
  const auto fixes = readPositionTrace(
      trace("\xEF\xBB\xBFt,lat,lon,alt,hacc,vacc,speed,course\r\n0,0,0,12,65,-1,-1,90\r\n1,0.00003,0,,4,nan,NaN,\r\n"));

  ASSERT_EQ(fixes.size(), 2U);
  // A -1 that the trace states is kept as a value and not replaced by a derived one.
  EXPECT_THAT(fixes[0], testing::FieldsAre(0, 0, 0, 12, 65, -1, -1, 90));
  // The empty altitude takes over the 12 of the row before. The speed comes from the movement:
  // 0.00003 degrees of latitude is about 3.34 m, covered in one second, and due north gives course
  // 0.
  EXPECT_THAT(fixes[1], testing::FieldsAre(1, 0.00003, 0, 12, 4, 8, testing::DoubleNear(3.34, 0.01), 0));
}

TEST_F(TraceReaderTest, FillsASparseGpxToOneFixASecondButLeavesADropoutSilent) {
  // The first two points lie on either side of the 180th meridian, 0.00018 degrees or some 20 m
  // apart, not nearly a whole turn. 11:00:06+01:00 is 10:00:06Z, so they are 6 s apart, and the
  // third point repeats that moment. The time in the metadata must not be taken for the start.
  const auto fixes = readPositionTrace(trace(R"(<?xml version="1.0"?>
    <gpx xmlns="http://www.topografix.com/GPX/1/1"><metadata><time>2001-01-01T00:00:00Z</time></metadata><trk><trkseg>
      <trkpt lat="0" lon="179.99991"><ele>10</ele><time>2020-03-01T10:00:00Z</time></trkpt>
      <trkpt lat="0" lon="-179.99991"><ele>16</ele><time>2020-03-01T11:00:06+01:00</time></trkpt>
      <trkpt lat="0" lon="-179.99991"><time>2020-03-01T10:00:06Z</time></trkpt>
      <trkpt lat="0" lon="-179.999"><time>2020-03-01T10:01:00Z</time><extensions><hr>150</hr></extensions></trkpt>
    </trkseg></trk></gpx>)"));

  // Seconds 0 to 6 give seven fixes and the point at 60 s the eighth: the repeated moment adds
  // none, and the 54 s of silence are not filled.
  ASSERT_EQ(fixes.size(), 8U);
  // Five of these fixes are interpolated. The height climbs from 10 to 16 m in 6 s, one metre a
  // second, and 20 m in 6 s is 3.34 m/s, heading east at 90 degrees.
  for (int sec = 1; sec <= 6; ++sec) {
    EXPECT_NEAR(fixes[sec].utcSec, sec, 1e-6);
    EXPECT_NEAR(fixes[sec].altitudeMeters, 10 + sec, 1e-6);
    EXPECT_NEAR(fixes[sec].speed, 3.34, 0.01);
    EXPECT_NEAR(fixes[sec].course, 90, 0.1);
    EXPECT_GT(fixes[sec].horizAccuracyMeters, 0);
    EXPECT_GT(fixes[sec].vertAccuracyMeters, 0);
  }
  EXPECT_EQ(fixes.back().utcSec, 60);
}

TEST_F(TraceReaderTest, AccelerationsComeInTheEnginesUnitsAtAnyMomentOutsideGaps) {
  const RecordedMotion motion(readAccelerationTrace(trace("t,x,y,z\n0,0,0,9.80665\n0.1,9.80665,0,9.80665\n5,0,0,0")));

  // Halfway between the first two samples x is 4.903325 m/s², half of the standard gravity
  // 9.80665. The engine counts in g with the opposite sign, hence -0.5 for x and -1 for z.
  EXPECT_THAT(motion.sampleAt(0.05), testing::Optional(testing::FieldsAre(0.05, -0.5, 0, -1)));
  // -1 is before the first sample, 2 falls in the gap between 0.1 and 5, and 6 is after the last;
  // in none of them is a value made up.
  for (const double silentSec : {-1, 2, 6}) {
    EXPECT_FALSE(motion.sampleAt(silentSec));
  }
}

TEST_F(TraceReaderTest, ReadsRealRecordings) {
  SKIP_WITHOUT_SHARED_DATA();
  const auto fixes = readPositionTrace(test::toQString(test::sharedDataPath("gps/city-10k.csv")));
  const auto samples = readAccelerationTrace(test::toQString(test::sharedDataPath("steps/hand.csv")));

  // The number of points divided by the last time is the rate: about one fix a second here and
  // about 100 samples a second below.
  EXPECT_NEAR(static_cast<double>(fixes.size()) / fixes.back().utcSec, 1, 0.05);
  EXPECT_NEAR(static_cast<double>(samples.size()) / samples.back().timestamp, 100, 5);
}

}  // namespace
}  // namespace velora::platform
