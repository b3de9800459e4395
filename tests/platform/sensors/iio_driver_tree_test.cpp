#include "tests/platform/sensors/iio_driver_tree.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <thread>

#include "platform/folders.h"
#include "platform/log_history.h"
#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/sensors/iio_buffer.h"
#include "platform/sensors/iio_poller.h"
#include "platform/sensors/motion_service.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform {
namespace {

using test_iio::DriverNaming;
using test_iio::DriverTree;
using test_iio::kDriverNamings;
using test_iio::waitFor;

constexpr double kInterval = 1 / 49.5;
constexpr double kCountTolerance = 0.0003;
// How long a buffer may give nothing before it is looked into.
constexpr double kStallSec = 2;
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
      {"buffer/length", "64", 0},
      {"buffer/watermark", "65", EINVAL},
      {"trigger/current_trigger", "another", EINVAL},
      {"name", "other", EACCES},
      {"scan_elements/in_accel_x_en", "1", 0},
      {"trigger/current_trigger", "velora-accel-dev0", 0},
      {"buffer/enable", "1", ENOMEM},
      {"buffer/length", "32", 0},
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

/// Counts the messages that the log has had since this was made, though it keeps only the latest few hundred.
class LoggedSince {
public:
  LoggedSince() {
    if (const std::vector<LogEntry> entries = logHistory(); !entries.empty()) {
      last_ = entries.back();
    }
  }

  /// Those that contain `text`.
  std::size_t count(const char* text) const {
    const std::vector<LogEntry> entries = logHistory();
    auto from = entries.begin();
    if (last_) {
      const auto last = std::ranges::find_if(entries.rbegin(), entries.rend(), [this](const LogEntry& entry) {
        return entry.time == last_->time && entry.message == last_->message;
      });
      from = last == entries.rend() ? entries.begin() : last.base();
    }
    return static_cast<std::size_t>(std::count_if(
        from, entries.end(), [text](const LogEntry& entry) { return entry.message.contains(QLatin1String(text)); }));
  }

private:
  std::optional<LogEntry> last_;
};

/// A source made on `root` and started, with what it gives.
struct Listened {
  Listened(const QString& root, VirtualRunLoop& loop) : source(makeIioAccelerationSource(root, problem)) {
    if (source) {
      source->onSample = [this](const AccelerationSample& sample) { samples.push_back(sample); };
      source->onFailure = [this](const QString& failure) { failures.push_back(failure); };
      source->start(kInterval);
      loop.advance(0);
    }
  }
  QString problem;
  std::unique_ptr<AccelerationSource> source;
  std::vector<AccelerationSample> samples;
  std::vector<QString> failures;
};

TEST(IioDriverTree, ABufferThatTheDriverCannotHoldIsShortenedReadAndPutBack) {
  const struct {
    const char* what;
    QStringList options;
    const char* reading;
    const char* left;
  } cases[] = {
      {"a driver that cannot hold the reader's length", {u"--max-length"_s, u"40"_s}, "32", "2"},
      // Which the reader never lengthens, and which the driver cannot enable.
      {"a length that another program left", {u"--length"_s, u"1000000"_s}, "64", "1000000"},
  };
  for (const auto& [what, options, reading, left] : cases) {
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {}, kLying, options);
    SKIP_WITHOUT_FUSE(tree);
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();

    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; })) << what;
    EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "1") << what;
    EXPECT_EQ(readIioAttribute(tree.file("buffer/length")), reading) << what;
    EXPECT_EQ(readIioAttribute(tree.file("buffer/watermark")), "5") << what;
    // So long may the first of a handover wait, the poller's, to which a buffer that stalls gives way; a listener
    // that takes silence for a sign must allow for it.
    EXPECT_NEAR(heard.source->handoverSec(), 25 * kInterval, 1e-9);
    EXPECT_NEAR(heard.samples.back().x, kLying.x, kCountTolerance);
    EXPECT_NEAR(heard.samples.back().z, kLying.z, kCountTolerance);
    // Dated by the device's clock, at its rate.
    EXPECT_NEAR(heard.samples[10].timestamp - heard.samples[0].timestamp, 10 * kInterval, kInterval / 2);
    heard.source.reset();
    EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0") << what;
    EXPECT_EQ(readIioAttribute(tree.file("buffer/length")), left) << what;
    EXPECT_EQ(readIioAttribute(tree.file("in_accel_sampling_frequency")), "100") << what;
    EXPECT_EQ(readIioAttribute(tree.file("scan_elements/in_accel_x_en")), "0") << what;
    EXPECT_TRUE(heard.failures.empty()) << what;
  }
}

TEST(IioDriverTree, ABufferThatTheDriverWillNotEnableIsPolledAndTheLogSaysWhy) {
  test::TestPlatform platform;
  // A driver whose buffer needs a trigger that nobody has made refuses to enable it.
  DriverTree tree(platform.folder / "phone", {}, kLying, {u"--no-trigger"_s});
  SKIP_WITHOUT_FUSE(tree);
  Listened heard(tree.root(), platform.loop);
  ASSERT_TRUE(heard.source) << heard.problem.toStdString();
  platform.loop.advance(1);

  EXPECT_NEAR(static_cast<double>(heard.samples.size()), 1 / kInterval, 2);
  EXPECT_NEAR(heard.samples.back().z, kLying.z, kCountTolerance);
  EXPECT_TRUE(heard.failures.empty());
  std::string logged;
  for (const LogEntry& entry : logHistory()) {
    logged += entry.message.toStdString() + '\n';
  }
  EXPECT_THAT(logged, testing::HasSubstr("The accelerometer's buffer cannot be had (buffer/enable cannot be set: "
                                         "Invalid argument), so its raw counts are polled"));
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
  EXPECT_EQ(readIioAttribute(tree.file("scan_elements/in_accel_x_en")), "0");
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
  EXPECT_EQ(iioPollingProblem(held.error), u"another program is using it"_s);
  ASSERT_TRUE(released.raw);
  EXPECT_NEAR(device->metersPerSec2(*released.raw)[2], -kLying.z * 9.80665, 0.01);
  EXPECT_FALSE(removed.raw);
  EXPECT_TRUE(removed.isGone);
}

/// What the reader changes to read the buffer, by file, from `files`.
std::map<std::string, std::string> settings(const DriverTree& tree, std::initializer_list<const char*> files) {
  std::map<std::string, std::string> read;
  for (const char* file : files) {
    read[file] = readIioAttribute(tree.file(file)).value_or("(none)");
  }
  return read;
}

/// Another program, as a sensor daemon, reading the buffer.
void holdBuffer(const DriverTree& tree, std::string_view enable = "1") {
  for (const auto& [file, value] :
       {std::pair{"scan_elements/in_accel_x_en", "1"}, std::pair{"trigger/current_trigger", "velora-accel-dev0"}}) {
    if (enable == "1") {
      ASSERT_TRUE(writeIioAttribute(tree.file(file), value)) << file;
    }
  }
  ASSERT_TRUE(writeIioAttribute(tree.file("buffer/enable"), enable));
}

TEST(IioDriverTree, SetsUpTheBufferAndRateUnderEachNameADriverTakesAndPutsThemBackInTheOrderItAllows) {
  for (const DriverNaming& naming : kDriverNamings) {
    const char* const what = naming.what;
    const char* const rate = naming.rate;
    test::TestPlatform platform;
    iio_tree::Chip chip;
    naming.applyTo(chip);
    DriverTree tree(platform.folder / "phone", chip);
    SKIP_WITHOUT_FUSE(tree);
    const std::string buffer = iio_tree::bufferFolder(chip).toStdString();
    const std::string scan = iio_tree::scanFolder(chip).toStdString();
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();

    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; })) << what;
    EXPECT_EQ(readIioAttribute(tree.file(rate)), "50") << what;
    EXPECT_EQ(readIioAttribute(tree.file((buffer + "/enable").c_str())), "1") << what;
    EXPECT_EQ(readIioAttribute(tree.file((scan + "/in_accel_y_en").c_str())), "1") << what;
    EXPECT_NEAR(heard.samples.back().y, kLying.y, kCountTolerance) << what;
    // Channels and trigger can only be put back once the buffer is off, which a driver enforces.
    heard.source.reset();
    EXPECT_EQ(readIioAttribute(tree.file(rate)), "100") << what;
    EXPECT_EQ(readIioAttribute(tree.file((buffer + "/enable").c_str())), "0") << what;
    EXPECT_EQ(readIioAttribute(tree.file((scan + "/in_accel_y_en").c_str())), "0") << what;
    EXPECT_EQ(readIioAttribute(tree.file("trigger/current_trigger")), "") << what;
    EXPECT_TRUE(heard.failures.empty()) << what;
  }
}

TEST(IioDriverTree, PollsWhileAnotherProgramHoldsTheBufferTellsTheRefusalOnceAndTakesTheBufferOnceItIsFree) {
  test::TestPlatform platform;
  DriverTree tree(platform.folder / "phone", {});
  SKIP_WITHOUT_FUSE(tree);
  holdBuffer(tree);
  Listened heard(tree.root(), platform.loop);
  ASSERT_TRUE(heard.source) << heard.problem.toStdString();

  // A refusal of a moment is borne; the driver refuses every count while the other program reads.
  platform.loop.advance(1);
  EXPECT_TRUE(heard.failures.empty());
  EXPECT_NEAR(heard.source->handoverSec(), 25 * kInterval, 1e-9);
  platform.loop.advance(1.5);
  EXPECT_THAT(heard.failures, testing::ElementsAre(u"another program is using it"_s));
  EXPECT_TRUE(heard.samples.empty());
  // Its buffer is its own, left as it was.
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "1");
  EXPECT_EQ(readIioAttribute(tree.file("scan_elements/in_accel_y_en")), "0");

  holdBuffer(tree, "0");
  heard.source->start(kInterval);
  platform.loop.advance(0);
  ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; }));
  EXPECT_EQ(readIioAttribute(tree.file("scan_elements/in_accel_y_en")), "1");
  EXPECT_NEAR(heard.samples.back().z, kLying.z, kCountTolerance);
  heard.source.reset();
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
  EXPECT_EQ(heard.failures.size(), 1U);
}

TEST(IioDriverTree, TakesBackTheBufferOfAReaderThatEndedWithoutPuttingItBackButNotWhileItLives) {
  // As well as a buffer that the reader lengthened, one that it shortened, and put back to what it was.
  const QStringList trees[] = {{}, {u"--max-length"_s, u"40"_s}, {u"--length"_s, u"1000000"_s}};
  for (const QStringList& options : trees) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {}, kLying, options);
    SKIP_WITHOUT_FUSE(tree);
    QString problem;
    const auto device = findIioAccelerometer(tree.root(), problem);
    ASSERT_TRUE(device) << problem.toStdString();
    const QString note = Folders::shared().library(u"iio-buffer"_s);
    const auto files = {"buffer/enable", "scan_elements/in_accel_z_en", "trigger/current_trigger",
                        "buffer/length", "in_accel_sampling_frequency", "buffer/watermark"};
    const auto idle = settings(tree, files);
    test_iio::BufferHolder holder(*device, 1 / kInterval, note);
    ASSERT_TRUE(holder.isHolding());
    const auto reading = settings(tree, files);
    ASSERT_NE(reading, idle);

    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    platform.loop.advance(1);
    // The living reader's buffer is left alone, and the driver refuses the counts meanwhile.
    EXPECT_TRUE(heard.samples.empty());
    EXPECT_EQ(settings(tree, files), reading);

    holder.end();
    heard.source->start(kInterval);
    platform.loop.advance(0);
    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; }));
    EXPECT_EQ(settings(tree, files), reading);
    heard.source.reset();
    EXPECT_EQ(settings(tree, files), idle);
    EXPECT_FALSE(QFileInfo::exists(note));
    EXPECT_TRUE(heard.failures.empty());
  }
}

TEST(IioDriverTree, ABufferWhoseRecordsStopIsPolledAndOneWhoseDeviceIsUnboundFailsThoughItsNodeNeverWakes) {
  for (const char* order : {"stop", "remove"}) {
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {});
    SKIP_WITHOUT_FUSE(tree);
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; })) << order;

    const LoggedSince log;
    tree.order(order);
    // What the reader's thread had read meanwhile comes first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    platform.loop.advance(0);
    const std::size_t before = heard.samples.size();
    platform.loop.advance(kStallSec + 1);

    if (std::string_view(order) == "stop") {
      EXPECT_NEAR(static_cast<double>(heard.samples.size() - before), 1 / kInterval, 5) << order;
      EXPECT_NEAR(heard.samples.back().z, kLying.z, kCountTolerance);
      EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
      EXPECT_TRUE(heard.failures.empty());
    } else {
      EXPECT_EQ(heard.samples.size(), before);
      EXPECT_EQ(heard.failures, std::vector{u"it was disconnected"_s});
      // The runner is told in words of their own; the log names the device.
      EXPECT_EQ(log.count("The accelerometer stopped: iio:device0 is gone"), 1U);
    }
    heard.source.reset();
  }
}

TEST(IioDriverTree, CountsRefusedWhileAnotherProgramHoldsTheBufferCostAboutTheirOwnTimeHoweverLongAndLittleMeanwhile) {
  // By then a refusal has stopped the polling, and the counts are only looked at.
  constexpr double kLookingSec = 3;
  const struct {
    double heldSec;
    std::size_t failures;
  } cases[] = {
      // A moment's refusal is borne.
      {1, 0},
      {3, 1},
      // A long one is told once, and a look a second costs three reads where polling would cost a hundred and fifty.
      {40, 1},
  };
  for (const auto& [heldSec, failures] : cases) {
    test::TestPlatform platform;
    // Without a trigger of its own the buffer cannot be had, so the counts are polled.
    DriverTree tree(platform.folder / "phone", {}, kLying, {u"--no-trigger"_s});
    SKIP_WITHOUT_FUSE(tree);
    const LoggedSince log;
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    platform.loop.advance(2);
    ASSERT_FALSE(heard.samples.empty());

    tree.order("hold");
    const double heldAt = RunLoop::main().uptime();
    platform.loop.advance(std::min(heldSec, kLookingSec));
    const int readsBefore = std::atoi(tree.order("reads").c_str());
    platform.loop.advance(heldSec - std::min(heldSec, kLookingSec));
    const int looked = std::atoi(tree.order("reads").c_str()) - readsBefore;
    tree.order("release");
    platform.loop.advance(2.1);

    const auto back =
        std::ranges::find_if(heard.samples, [&](const auto& sample) { return sample.timestamp > heldAt; });
    ASSERT_NE(back, heard.samples.end()) << heldSec;
    // Back within a second of the release, and a tenth for the chip.
    EXPECT_LE(back->timestamp - heldAt, heldSec + 1.1) << heldSec;
    EXPECT_EQ(heard.failures, std::vector(failures, u"another program is using it"_s)) << heldSec;
    if (heldSec > kLookingSec) {
      EXPECT_LE(looked, 4 * (heldSec - kLookingSec)) << heldSec;
    }
    // Its buffer is that program's, and is not tried while it holds it.
    EXPECT_EQ(log.count("another program has enabled it"), 0U) << heldSec;
  }
}

TEST(IioDriverTree, CountsThatFailWhileTheBufferIsFreeButCannotBeHadAreOnlyLookedAtAndReadAgainWithinASecond) {
  // By then a failure has stopped the polling, and the counts are only looked at.
  constexpr double kLookingSec = 3;
  constexpr double kFailingSec = 30;
  const struct {
    const char* what;
    QStringList options;
    const char* order;
  } cases[] = {
      {"a driver without a trigger", {u"--no-trigger"_s}, nullptr},
      {"one that cannot hold a buffer of a few wakes", {u"--max-length"_s, u"5"_s}, nullptr},
      {"one whose enable always fails", {}, "balk"},
      // Enabled, it gives nothing, which is no better than a buffer that cannot be had.
      {"one whose trigger never fires", {}, "freeze"},
  };
  for (const auto& [what, options, order] : cases) {
    SCOPED_TRACE(what);
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {}, kLying, options);
    SKIP_WITHOUT_FUSE(tree);
    if (order) {
      tree.order(order);
    }
    const LoggedSince log;
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    platform.loop.advance(kStallSec + 2);
    ASSERT_FALSE(heard.samples.empty());

    tree.order("jam");
    platform.loop.advance(kLookingSec);
    const int readsBefore = std::atoi(tree.order("reads").c_str());
    platform.loop.advance(kFailingSec);
    // A look a second costs a read where the first fails; opening the device again would poll it for two seconds.
    EXPECT_LE(std::atoi(tree.order("reads").c_str()) - readsBefore, 2 * kFailingSec);
    EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
    tree.order("unjam");
    const double mendedAt = RunLoop::main().uptime();
    platform.loop.advance(2.1);
    const auto back =
        std::ranges::find_if(heard.samples, [&](const auto& sample) { return sample.timestamp > mendedAt; });
    ASSERT_NE(back, heard.samples.end());
    EXPECT_LE(back->timestamp - mendedAt, 1.1);
    EXPECT_EQ(heard.failures, std::vector{u"it gives no readings"_s});
    // Why the buffer is not read, and why the counts stopped, once each.
    EXPECT_EQ(log.count("so its raw counts are polled"), 1U);
    EXPECT_EQ(log.count("The accelerometer stopped"), 1U);
  }
}

TEST(IioDriverTree, ABufferThatStalledAfterItsRecordsIsTriedAgainWhileTheCountsFailUntilItGivesNothingOnceEnabled) {
  for (const char* order : {"stop", "freeze"}) {
    SCOPED_TRACE(order);
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {});
    SKIP_WITHOUT_FUSE(tree);
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= 25; }));

    // The records stop, for good or until the buffer is enabled again, and then the counts fail too.
    const LoggedSince log;
    tree.order(order);
    platform.loop.advance(kStallSec + 1);
    ASSERT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
    tree.order("jam");
    const double jammedAt = RunLoop::main().uptime();
    // A second at a time, as the buffer is enabled in real time, and would be taken for stalled in a longer step.
    while (RunLoop::main().uptime() - jammedAt < 12 && readIioAttribute(tree.file("buffer/enable")) != "1") {
      platform.loop.advance(1);
    }
    ASSERT_EQ(readIioAttribute(tree.file("buffer/enable")), "1");
    const std::size_t before = heard.samples.size();
    if (std::string_view(order) == "stop") {
      ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= before + 25; }));
    } else {
      // Enabled again, it gave nothing, so it is not tried again in this run, and the counts are only looked at.
      platform.loop.advance(kStallSec + 3);
      const int readsBefore = std::atoi(tree.order("reads").c_str());
      platform.loop.advance(30);
      EXPECT_LE(std::atoi(tree.order("reads").c_str()) - readsBefore, 60);
      EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
      EXPECT_EQ(heard.samples.size(), before);
    }
    EXPECT_EQ(log.count("gives no records"), 1U);
    EXPECT_EQ(log.count("The accelerometer stopped"), 1U);
  }
}

TEST(IioDriverTree, ADeviceWhoseCountsFailOnceAnotherProgramLetsGoOfItsBufferIsReadThroughTheBufferWithinTenSeconds) {
  // Held from the start, or once the counts failed where the driver would not enable the buffer: the program that
  // held it may have set up what it lacked.
  for (const bool wasRefused : {false, true}) {
    SCOPED_TRACE(wasRefused ? "held after its enabling failed" : "held from the start");
    test::TestPlatform platform;
    DriverTree tree(platform.folder / "phone", {});
    SKIP_WITHOUT_FUSE(tree);
    tree.order(wasRefused ? "balk" : "hold");
    Listened heard(tree.root(), platform.loop);
    ASSERT_TRUE(heard.source) << heard.problem.toStdString();
    if (wasRefused) {
      platform.loop.advance(1);
      ASSERT_FALSE(heard.samples.empty());
      tree.order("jam");
      // Past the ten seconds after which a buffer that is free is tried again, which one that failed so is spared.
      platform.loop.advance(12);
      tree.order("hold");
      platform.loop.advance(2);
      tree.order("unbalk");
    } else {
      platform.loop.advance(3);
      tree.order("jam");
    }
    ASSERT_EQ(heard.failures.size(), 1U);

    // No look at the counts finds them, but the buffer serves.
    tree.order("release");
    const double freedAt = RunLoop::main().uptime();
    const std::size_t before = heard.samples.size();
    // A second at a time, as the buffer is enabled in real time, and would be taken for stalled in a longer step.
    while (RunLoop::main().uptime() - freedAt < 10 && readIioAttribute(tree.file("buffer/enable")) != "1") {
      platform.loop.advance(1);
    }
    EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "1");
    ASSERT_TRUE(waitFor(platform.loop, [&] { return heard.samples.size() >= before + 25; }));
    EXPECT_LE(heard.samples[before].timestamp - freedAt, 10);
    EXPECT_EQ(heard.failures.size(), 1U);
  }
}

TEST(IioDriverTree, EachRunTriesAgainTheBufferOfARunThatGaveWayToPolling) {
  test::TestPlatform platform;
  DriverTree tree(platform.folder / "phone", {});
  SKIP_WITHOUT_FUSE(tree);
  QString problem;
  MotionService service(makeIioAccelerationSource(tree.root(), problem));
  ASSERT_TRUE(service.hasSource()) << problem.toStdString();
  // As the app keeps it, from one run to the next.
  Accelerometer accelerometer;
  std::size_t count = 0;
  accelerometer.onSample = [&](const AccelerationSample&) { ++count; };
  service.setUpdateInterval(kInterval);
  accelerometer.start();
  service.beginRun(false);
  ASSERT_TRUE(waitFor(platform.loop, [&] { return count >= 25; }));

  // The driver hangs for a while, so the buffer gives way to polling, and is put back.
  tree.order("stop");
  platform.loop.advance(kStallSec + 1);
  EXPECT_EQ(readIioAttribute(tree.file("buffer/enable")), "0");
  service.endRun();
  platform.loop.advance(1);
  const std::size_t polled = count;
  service.beginRun(true);

  ASSERT_TRUE(waitFor(platform.loop, [&] { return readIioAttribute(tree.file("buffer/enable")) == "1"; }));
  ASSERT_TRUE(waitFor(platform.loop, [&] { return count >= polled + 25; }));
  EXPECT_TRUE(service.problem().isEmpty());
}

}  // namespace
}  // namespace velora::platform
