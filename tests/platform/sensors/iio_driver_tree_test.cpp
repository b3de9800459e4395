#include "tests/platform/sensors/iio_driver_tree.h"

#include <cerrno>
#include <thread>

#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/sensors/iio_poller.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform {
namespace {

using test_iio::DriverTree;
using test_iio::waitFor;

constexpr double kInterval = 1 / 49.5;
constexpr double kCountTolerance = 0.0003;
const AccelerationSample kLying{0, 0.1, -0.2, -0.97};

/// The errno with which `file` refuses `value`, or 0 when it takes it.
int refusal(const QString& file, std::string_view value) {
  errno = 0;
  return writeIioAttribute(file, value) ? 0 : errno;
}

TEST(IioDriverTree, RefusesWhatADriverRefuses) {
  const test::TemporaryFolder folder;
  DriverTree tree(folder.path(), {}, kLying, {u"--max-length"_s, u"32"_s});
  SKIP_WITHOUT_FUSE(tree);
  const struct {
    const char* file;
    const char* value;
    int error;
  } cases[] = {
      {"in_accel_sampling_frequency", "60", EINVAL},
      {"in_accel_sampling_frequency", "50", 0},
      {"buffer/enable", "1", EINVAL},
      {"buffer/length", "64", ENOMEM},
      {"buffer/length", "32", 0},
      {"buffer/watermark", "33", EINVAL},
      {"trigger/current_trigger", "another", EINVAL},
      {"name", "other", EACCES},
      {"scan_elements/in_accel_x_en", "1", 0},
      {"trigger/current_trigger", "velora-accel-dev0", 0},
      {"buffer/enable", "1", 0},
      {"scan_elements/in_accel_y_en", "1", EBUSY},
  };
  for (const auto& [file, value, error] : cases) {
    EXPECT_EQ(refusal(tree.file(file), value), error) << file << " " << value;
  }
  int error = 0;
  EXPECT_FALSE(IioValueFile(tree.file("in_accel_x_raw")).readInteger(&error));
  EXPECT_EQ(error, EBUSY);
  EXPECT_EQ(readIioAttribute(tree.file("in_accel_sampling_frequency")), "50");
}

TEST(IioDriverTree, TheBufferOfADriverThatCannotHoldSoManyRecordsIsReadAndPutBack) {
  test::TestPlatform platform;
  DriverTree tree(platform.folder / "phone", {}, kLying, {u"--max-length"_s, u"40"_s});
  SKIP_WITHOUT_FUSE(tree);
  QString problem;
  auto source = makeIioAccelerationSource(tree.root(), problem);
  ASSERT_TRUE(source) << problem.toStdString();
  std::vector<AccelerationSample> samples;
  std::vector<QString> failures;
  source->onSample = [&](const AccelerationSample& sample) { samples.push_back(sample); };
  source->onFailure = [&](const QString& failure) { failures.push_back(failure); };
  source->start(kInterval);
  platform.loop.advance(0);

  ASSERT_TRUE(waitFor(platform.loop, [&] { return samples.size() >= 25; }));
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "1");
  EXPECT_EQ(readIioAttribute(tree.file("buffer/length")), "32");
  EXPECT_EQ(readIioAttribute(tree.file("buffer/watermark")), "5");
  EXPECT_NEAR(samples.back().x, kLying.x, kCountTolerance);
  EXPECT_NEAR(samples.back().z, kLying.z, kCountTolerance);
  // Dated by the device's clock, at its rate.
  EXPECT_NEAR(samples[10].timestamp - samples[0].timestamp, 10 * kInterval, kInterval / 2);
  source.reset();
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
  EXPECT_EQ(readIioAttribute(tree.file("buffer/length")), "2");
  EXPECT_EQ(readIioAttribute(tree.file("in_accel_sampling_frequency")), "100");
  EXPECT_EQ(readIioAttribute(tree.file("scan_elements/in_accel_x_en")), "0");
  EXPECT_TRUE(failures.empty());
}

TEST(IioDriverTree, PollingIsRefusedWhileAnotherProgramReadsTheBufferAndTellsWhenTheDeviceGoes) {
  const test::TestPlatform platform;
  DriverTree tree(platform.folder / "phone", {});
  SKIP_WITHOUT_FUSE(tree);
  QString problem;
  const auto device = findIioAccelerometer(tree.root(), problem);
  ASSERT_TRUE(device) << problem.toStdString();
  const IioPoller poller(*device);
  ASSERT_TRUE(poller.read().raw);
  // Another program, as a sensor daemon, reads the buffer.
  for (const char* file : {"scan_elements/in_accel_x_en", "trigger/current_trigger", "buffer/enable"}) {
    ASSERT_EQ(refusal(tree.file(file), std::string_view(file).starts_with("trigger") ? "velora-accel-dev0" : "1"), 0);
  }

  const IioPolledCounts held = poller.read();
  ASSERT_EQ(refusal(tree.file("buffer/enable"), "0"), 0);
  const IioPolledCounts released = poller.read();
  tree.order("remove");
  const IioPolledCounts removed = poller.read();

  EXPECT_FALSE(held.raw);
  EXPECT_FALSE(held.isGone);
  EXPECT_EQ(iioPollingProblem(device->name, held.error), u"another program is using it"_s);
  ASSERT_TRUE(released.raw);
  EXPECT_NEAR(device->metersPerSec2(*released.raw)[2], -kLying.z * 9.80665, 0.01);
  EXPECT_FALSE(removed.raw);
  EXPECT_TRUE(removed.isGone);
}

}  // namespace
}  // namespace velora::platform
