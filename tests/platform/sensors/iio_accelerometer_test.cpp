/*
 * Checks the code that reads an industrial I/O accelerometer, from the text of its files to m/s²
 * in the phone's axes. The scan tests cover the packed records of a buffer: a type string becomes
 * a format, and the formats of the enabled channels together give each one's byte offset. The
 * device tests write a whole tree into a temporary folder, change some of its files and let
 * findIioAccelerometer choose and parse a device. A failed search comes back empty, and its
 * `problem` text tells a broken accelerometer from a tree that has none.
 */
#include "platform/sensors/iio_accelerometer.h"

#include "platform/sensors/iio_scan.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pointwise;

// A count of the test chip is 0.0024 m/s².
constexpr double kCountTolerance = 0.0013;

TEST(IioScanFormat, ReadsEachKindOfValueAndRefusesMalformedTypes) {
  // The 12-bit case takes each step: 0x10, 0x80 is 0x8010 in little-endian order, shifted right by
  // 4 it is 0x801, and with bit 11 as the sign that is 2049 - 4096 = -2047. In the 24-bit case the
  // top byte 0x7f is padding, which must reach neither the value nor its sign.
  const struct {
    const char* type;
    std::vector<std::uint8_t> bytes;
    std::int64_t value;
  } cases[] = {
      {"le:s16/16>>0", {0xfe, 0xff}, -2},
      {"be:s16/16>>0", {0xff, 0xfe}, -2},
      {"le:s12/16>>4", {0x10, 0x80}, -2047},
      {"be:u10/16>>2", {0xff, 0xff}, 1023},
      {"le:s24/32>>0", {0x00, 0x00, 0x80, 0x7f}, -8388608},
      {"le:s64/64>>0", {1, 0, 0, 0, 0, 0, 0, 0x80}, std::numeric_limits<std::int64_t>::min() + 1},
  };
  for (const auto& [type, bytes, value] : cases) {
    const auto format = IioScanFormat::parse(type);
    ASSERT_TRUE(format) << type;
    EXPECT_EQ(format->read(bytes.data()), value) << type;
  }
  // Besides bad syntax these break the limits of the numbers: 12 bits shifted by 5 would need 17
  // of the 16 stored, a repeat of 0 would hold no value, and 99999999999 does not even fit 32
  // bits.
  for (const char* type :
       {"", "le:s16/16", "me:s16/16>>0", "le:f16/16>>0", "le:s16/12>>0", "le:s17/16>>0", "le:s12/16>>5",
        "le:s16/16>>0 ", "le:s16/128>>0", "le:s16/16X0>>0", "le:s64/64X100000000>>0", "le:s64/64X99999999999>>0"}) {
    EXPECT_FALSE(IioScanFormat::parse(type)) << type;
  }
  EXPECT_EQ(IioScanFormat::parse("le:s16/16X3>>0")->repeat, 3);
  // 512 values of 8 bytes make 4096 bytes, exactly the longest record that the layout accepts.
  EXPECT_EQ(IioScanFormat::parse("le:s64/64X512>>0")->repeat, 512);
}

TEST(IioScanLayout, AlignsEachEnabledChannelToItsSizeInTheOrderOfItsIndex) {
  const test::TemporaryFolder folder;
  // Calling this again for the same name replaces its three files, which is how the later steps
  // change one channel and keep the rest.
  const auto channel = [&](const char* name, const char* enabled, const char* index, const char* type) {
    folder.write(std::string("scan/") + name + "_en", enabled);
    folder.write(std::string("scan/") + name + "_index", index);
    folder.write(std::string("scan/") + name + "_type", type);
  };
  // Written out of order, so that only the index can sort them. The temperature takes byte 0, and
  // the quaternion is aligned to its full 4 * 2 = 8 bytes, not to one element, and fills 8 to 15.
  // The axes follow at 16, 18 and 20, and the timestamp moves from 22 up to 24, which ends the
  // record at 32. The disabled in_anglvel_x takes no room.
  channel("in_accel_z", "1", "4", "le:s16/16>>0");
  channel("in_accel_x", "1", "2", "le:s16/16>>0");
  channel("in_accel_y", "1", "3", "le:s16/16>>0");
  channel("in_temp", "1", "0", "le:u8/8>>0");
  channel("in_rot_quaternion", "1", "1", "le:s16/16X4>>0");
  channel("in_anglvel_x", "0", "5", "le:s16/16>>0");
  channel("in_timestamp", "1", "6", "le:s64/64>>0");
  QString problem;

  const auto layout = readScanLayout(test::toQString(folder / "scan"), problem);

  ASSERT_TRUE(layout) << problem.toStdString();
  EXPECT_EQ(layout->axes[0].offset, 16U);
  EXPECT_EQ(layout->axes[1].offset, 18U);
  EXPECT_EQ(layout->axes[2].offset, 20U);
  EXPECT_EQ(layout->timestamp->offset, 24U);
  EXPECT_EQ(layout->recordBytes, 32U);

  // A layout needs all three axes, so one that is switched off refuses the whole scan.
  channel("in_accel_y", "0", "3", "le:s16/16>>0");
  EXPECT_FALSE(readScanLayout(test::toQString(folder / "scan"), problem));
  EXPECT_THAT(problem.toStdString(), HasSubstr("axis"));
  channel("in_accel_y", "1", "3", "le:s16/16");
  EXPECT_FALSE(readScanLayout(test::toQString(folder / "scan"), problem));
  EXPECT_THAT(problem.toStdString(), HasSubstr("in_accel_y"));
  // Each of these fits, but not all of them in one record.
  channel("in_accel_y", "1", "3", "le:s16/16>>0");
  channel("in_rot_quaternion", "1", "1", "le:s64/64X512>>0");
  channel("in_anglvel_x", "1", "5", "le:s64/64X512>>0");
  EXPECT_FALSE(readScanLayout(test::toQString(folder / "scan"), problem));
  EXPECT_THAT(problem.toStdString(), HasSubstr("longer than 4096 bytes"));
}

TEST(IioAccelerometer, TurnsRawCountsIntoThePhonesAxesThroughScaleOffsetAndMountMatrix) {
  const test::TemporaryFolder folder;
  const iio_tree::Chip chip{.offset = {10, -20, 0}};
  const QString root = iio_tree::writeTree(test::toQString(folder.path()), chip);
  // A light sensor first, the accelerometer second, and a broken one that comes later by its number, not its name.
  std::filesystem::rename(folder / "devices/iio:device0", folder / "devices/iio:device2");
  folder.write("devices/iio:device0/in_illuminance_raw", "40");
  // Sorted as text, "iio:device10" comes before "iio:device2". The scale of 0 written next makes a
  // search that picks the copy fail.
  std::filesystem::copy(folder / "devices/iio:device2", folder / "devices/iio:device10",
                        std::filesystem::copy_options::recursive);
  folder.write("devices/iio:device10/in_accel_scale", "0");
  QString problem;

  const auto device = findIioAccelerometer(root, problem);

  ASSERT_TRUE(device) << problem.toStdString();
  EXPECT_TRUE(problem.isEmpty());
  EXPECT_EQ(device->name, u"iio:device2"_s);
  // Face up, lying on its side and standing, in the engine's units (g, signs turned).
  for (const AccelerationSample& sample :
       {AccelerationSample{0, 0, 0, -1}, AccelerationSample{0, -1, 0, 0}, AccelerationSample{0, 0.3, -0.8, 0.5}}) {
    const auto phone = device->metersPerSec2(iio_tree::rawCounts(chip, sample));
    const std::array<double, 3> expected{-sample.x * 9.80665, -sample.y * 9.80665, -sample.z * 9.80665};
    // The tolerance is just over half a count, 0.0012, which leaves room for rounding to the
    // nearest count but not for an error of a whole one.
    EXPECT_THAT(phone, Pointwise(DoubleNear(kCountTolerance), expected));
  }
  // The chip lies a quarter turned: the phone's x is the chip's y.
  EXPECT_THAT(device->mountMatrix, ElementsAre(0, -1, 0, 1, 0, 0, 0, 0, 1));
}

TEST(IioAccelerometer, TakesAnAxisOwnScaleAndEachNameThatDriversGiveTheMatrix) {
  // Drivers of the same chips have named it each way over the years.
  for (const char* matrix : {"in_mount_matrix", "mount_matrix"}) {
    const test::TemporaryFolder folder;
    const QString root = iio_tree::writeTree(test::toQString(folder.path()), {});
    // With the usual file gone, the matrix can only come from the name under test. If it were
    // missed, x and y would keep their positive signs.
    std::filesystem::remove(folder / "devices/iio:device0/in_accel_mount_matrix");
    folder.write(std::string("devices/iio:device0/") + matrix, "-1, 0, 0; 0, -1, 0; 0, 0, 1\n");
    folder.write("devices/iio:device0/in_accel_z_scale", "0.5\n");
    QString problem;

    const auto device = findIioAccelerometer(root, problem);

    ASSERT_TRUE(device) << problem.toStdString();
    // The matrix turns x and y around, while z takes its own scale in place of the shared one: 300
    // * 0.5 = 150, which a double holds exactly.
    EXPECT_THAT(device->metersPerSec2({100, 200, 300}),
                ElementsAre(DoubleNear(-0.23942, 1e-9), DoubleNear(-0.47884, 1e-9), 150))
        << matrix;
  }
}

TEST(IioAccelerometer, NamesWhatIsWrongWithATreeThatCannotBeUsed) {
  const struct {
    const char* file;
    const char* contents;
    const char* problem;
  } cases[] = {
      {"in_accel_scale", "", "in_accel_scale holds no number"},
      {"in_accel_scale", "0.01 m/s", "in_accel_scale holds no number"},
      {"in_accel_scale", "0", "scale of 0"},
      {"in_accel_scale", "-0", "scale of 0"},
      {"in_accel_x_scale", "nan", "in_accel_x_scale holds no number"},
      {"in_accel_y_offset", "a", "in_accel_y_offset holds no number"},
      {"in_accel_mount_matrix", "1, 0, 0; 0, 1, 0", "in_accel_mount_matrix is no rotation"},
      {"in_accel_mount_matrix", "1, 0, 0; 0, 1, 0; 0, 0, 1; 1", "in_accel_mount_matrix is no rotation"},
      {"in_accel_mount_matrix", "1 0 0; 0 1 0; 0 0 1", "in_accel_mount_matrix is no rotation"},
      {"in_accel_mount_matrix", "0, 0, 0; 0, 0, 0; 0, 0, 0", "in_accel_mount_matrix is no rotation"},
      {"in_accel_mount_matrix", "1, 0, 0; 0, 1, x; 0, 0, 1", "in_accel_mount_matrix is no rotation"},
  };
  // Each case spoils one file of a fresh tree, so no fault hides another. A malformed file for one
  // axis is an error too, not a reason to fall back on the shared value.
  for (const auto& [file, contents, expected] : cases) {
    const test::TemporaryFolder folder;
    const QString root = iio_tree::writeTree(test::toQString(folder.path()), {});
    folder.write(std::string("devices/iio:device0/") + file, contents);
    QString problem;
    EXPECT_FALSE(findIioAccelerometer(root, problem)) << file << contents;
    EXPECT_THAT(problem.toStdString(), HasSubstr(expected)) << file << contents;
    // The message names the device as well as the file, since a tree can hold several.
    EXPECT_THAT(problem.toStdString(), HasSubstr("iio:device0"));
  }

  const test::TemporaryFolder folder;
  const QString root = iio_tree::writeTree(test::toQString(folder.path()), {});
  std::filesystem::remove(folder / "devices/iio:device0/in_accel_scale");
  QString problem;
  EXPECT_FALSE(findIioAccelerometer(root, problem));
  EXPECT_THAT(problem.toStdString(), HasSubstr("has no in_accel_scale"));

  // A tree without an accelerometer, as a desktop's, is no problem.
  std::filesystem::remove(folder / "devices/iio:device0/in_accel_y_raw");
  // The last failure left its text here. The scale is still missing, but without in_accel_y_raw
  // the device no longer counts as an accelerometer, so nothing is reported about it.
  problem.clear();
  EXPECT_FALSE(findIioAccelerometer(root, problem));
  EXPECT_FALSE(findIioAccelerometer(u"/no/such/tree"_s, problem));
  EXPECT_TRUE(problem.isEmpty());
}

}  // namespace
}  // namespace velora::platform
