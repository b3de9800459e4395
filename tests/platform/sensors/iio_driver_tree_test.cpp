#include <cerrno>
#include <thread>

#include <QProcess>

#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/sensors/iio_poller.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform {
namespace {

constexpr double kInterval = 1 / 49.5;
constexpr double kCountTolerance = 0.0003;
constexpr auto kPatience = std::chrono::seconds(20);
// How long a buffer may give nothing before it is looked into.
constexpr double kStallSec = 2;
const AccelerationSample kLying{0, 0.1, -0.2, -0.97};

/// The tree that velora-iio-tree lays out, served as a driver serves its files, refusals and removal included, for as
/// long as this lives. Where FUSE cannot mount here, `problem` says why.
class DriverTree {
public:
  DriverTree(const std::filesystem::path& folder, const iio_tree::Chip& chip, const QStringList& options = {})
      : root_(iio_tree::writeTree(test::toQString(folder), chip, kLying)) {
    if (!std::filesystem::exists("/dev/fuse")) {
      problem_ = "there is no /dev/fuse";
      return;
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(
        u"/usr/bin/python3"_s,
        QStringList{test::toQString(test::sourcePath("tests/support/iio/driver_tree.py")), test::toQString(folder)} +
            options);
    if (!process_.waitForReadyRead(static_cast<int>(std::chrono::milliseconds(kPatience).count())) ||
        process_.readLine().trimmed() != "ready") {
      problem_ = "FUSE does not mount here: " + process_.readAllStandardError().toStdString();
    }
  }

  ~DriverTree() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(static_cast<int>(std::chrono::milliseconds(kPatience).count()))) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  DriverTree(const DriverTree&) = delete;
  DriverTree& operator=(const DriverTree&) = delete;

  const QString& root() const { return root_; }
  const std::string& problem() const { return problem_; }
  QString file(const char* name) const { return root_ + u"/iio:device0/"_s + QLatin1String(name); }

  /// "stop" stops the records; "remove" takes the device away, its node kept open and silent.
  void order(const char* what) {
    process_.write(QByteArray(what) + '\n');
    process_.waitForBytesWritten();
  }

private:
  QString root_;
  QProcess process_;
  std::string problem_;
};

#define SKIP_WITHOUT_FUSE(tree)       \
  if (!(tree).problem().empty()) {    \
    GTEST_SKIP() << (tree).problem(); \
  }

/// The errno with which `file` refuses `value`, or 0 when it takes it.
int refusal(const QString& file, std::string_view value) {
  errno = 0;
  return writeIioAttribute(file, value) ? 0 : errno;
}

TEST(IioDriverTree, RefusesWhatADriverRefuses) {
  const test::TemporaryFolder folder;
  DriverTree tree(folder.path(), {}, {u"--max-length"_s, u"32"_s});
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

/// Turns the loop until `done`, waiting in real time for what the reader's thread posts.
bool waitFor(VirtualRunLoop& loop, const std::function<bool()>& done) {
  const auto step = std::chrono::milliseconds(2);
  for (auto waited = std::chrono::milliseconds(0); waited < kPatience && !done(); waited += step) {
    loop.advance(0);
    std::this_thread::sleep_for(step);
  }
  loop.advance(0);
  return done();
}

TEST(IioDriverTree, TheBufferOfADriverThatCannotHoldSoManyRecordsIsReadAndPutBack) {
  test::TestPlatform platform;
  DriverTree tree(platform.folder / "phone", {}, {u"--max-length"_s, u"40"_s});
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

TEST(IioDriverTree, ABufferWhoseRecordsStopIsPolledAndOneWhoseDeviceIsUnboundFailsThoughItsNodeNeverWakes) {
  for (const char* order : {"stop", "remove"}) {
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {});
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
    ASSERT_TRUE(waitFor(platform.loop, [&] { return samples.size() >= 25; })) << order;

    tree.order(order);
    // What the reader's thread had read meanwhile comes first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    platform.loop.advance(0);
    const std::size_t before = samples.size();
    platform.loop.advance(kStallSec + 1);

    if (std::string_view(order) == "stop") {
      EXPECT_NEAR(static_cast<double>(samples.size() - before), 1 / kInterval, 5) << order;
      EXPECT_NEAR(samples.back().z, kLying.z, kCountTolerance);
      EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
      EXPECT_TRUE(failures.empty());
    } else {
      EXPECT_EQ(samples.size(), before);
      EXPECT_EQ(failures, std::vector{u"iio:device0 is gone"_s});
    }
    source.reset();
  }
}

}  // namespace
}  // namespace velora::platform
