/*
 * Checks both the text and the return value of writeGpx in a real temporary folder. One test
 * compares a whole file with a literal, so a changed digit, tag or line end shows. The other makes
 * writes fail, first for want of a folder, then for want of one last byte.
 */
#include "engine/recording/gpx_writer.h"

#include "support/engine/full_disk.h"
#include "support/temporary_folder.h"

namespace velora::engine {
namespace {

LocationRecord firstAfterResume(double utcSec, double altitudeMeters) {
  LocationRecord record;
  record.locationData.baseTimeUtcSec = utcSec;
  record.locationData.location = {
      .longitudeDegrees = -122.65, .latitudeDegrees = 45.5, .altitudeMeters = altitudeMeters};
  record.locationData.statusFlags = LocationStatus::kFirstAfterResume;
  return record;
}

TEST(GpxWriter, WritesASegmentForEachStretchAndNoSecondTwice) {
  const test::TemporaryFolder folder;
  // The second record repeats second 1309615389 and leaves no trace, not even an empty segment for
  // its flag. 1309615390.9 is cut down to 14:03:10, not rounded up to 14:03:11.
  const std::array track{firstAfterResume(1309615389, 12.5), firstAfterResume(1309615389, 1),
                         firstAfterResume(1309615390.9, -3.25)};
  ASSERT_TRUE(writeGpx(folder / "run.gpx", {std::nullopt, "1.1", "4e0f251d", "workout"}, track));
  EXPECT_EQ(test::contentsOf(folder / "run.gpx"), R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1">
<trk>
<name><![CDATA[4e0f251d]]></name>
<desc><![CDATA[workout]]></desc>
<trkseg>
<trkpt lat="45.5000000000" lon="-122.6500000000">
<ele>12.5000000000</ele>
<time>2011-07-02T14:03:09Z</time>
</trkpt>
</trkseg>
<trkseg>
<trkpt lat="45.5000000000" lon="-122.6500000000">
<ele>-3.2500000000</ele>
<time>2011-07-02T14:03:10Z</time>
</trkpt>
</trkseg>
</trk>
</gpx>
)");
}

TEST(GpxWriter, ReportsEveryFailureEvenInTheLastBytes) {
  const test::TemporaryFolder folder;
  EXPECT_FALSE(writeGpx(folder / "missing/run.gpx", {}, {}));
  ASSERT_TRUE(writeGpx(folder / "run.gpx", {}, {}));
  // The size of a complete file sets the limit below, one byte short of what the same content
  // needs.
  const auto size = std::filesystem::file_size(folder / "run.gpx");
  EXPECT_FALSE(test::onFullDisk(size - 1, [&] { return writeGpx(folder / "run.gpx", {}, {}); }));
}

}  // namespace
}  // namespace velora::engine
