/*
 * Runs the IIO accelerometer source against a device tree laid out in a temporary folder, and
 * checks the samples, the failures and the state in which the tree is left. The source tries the
 * device's buffer first, which changes settings in the tree, and falls back to polling the raw
 * count files. Tests steer it by writing to the tree, by feeding records to the device node and by
 * advancing a run loop, virtual in the fixture and real or at real pace where threads matter. The
 * tree has to be there before the source is made, and the loop must turn before its effects show.
 * The last tests go through the motion service and count steps.
 */
#include "platform/sensors/iio_acceleration_source.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <numeric>
#include <thread>

#include <QCoreApplication>
#include <QThread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/folders.h"
#include "platform/log_history.h"
#include "platform/sensors/iio_buffer.h"
#include "platform/sensors/iio_poller.h"
#include "platform/sensors/motion_service.h"
#include "platform/simulation/traces/recorded_tracks.h"
#include "platform/simulation/traces/trace_reader.h"
#include "platform/system_run_loop.h"
#include "platform/timer.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tests/platform/sensors/iio_driver_tree.h"
#include "tools/iio_tree/iio_tree.h"
#include "tools/replay/replay.h"

namespace velora::platform {
namespace {

using test_iio::DriverNaming;
using test_iio::kDriverNamings;
using test_iio::kPatience;
using test_iio::waitFor;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Samples are asked for 49.5 times a second, about 20.2 ms apart, so a full second of the virtual
// clock holds 49 beats: the 49th falls at 0.990 s and the 50th at 1.010 s.
constexpr double kInterval = 1 / 49.5;
// A count of the test chip, in g.
constexpr double kCountTolerance = 0.0003;

/// A phone swung to and fro at 100 Hz, as a chip might give it, from `startSec`.
std::vector<AccelerationSample> swing(double durationSec) {
  // For 3 s this gives 300 samples: the loop ends before the duration itself, so the last sample
  // lies 0.01 s short of it. The three axes swing at different paces, so a sample matched to the
  // wrong moment shows.
  std::vector<AccelerationSample> samples;
  for (int i = 0; i * 0.01 < durationSec; ++i) {
    const double t = i * 0.01;
    samples.push_back({t, 0.4 * std::sin(t * 11), -0.2 + 0.3 * std::cos(t * 7), -1 + 0.5 * std::sin(t * 13)});
  }
  return samples;
}

/// Without the newline that a value is written with.
std::string contents(const QString& root, const char* file) {
  std::string text = test::contentsOf(std::filesystem::path(root.toStdString()) / "iio:device0" / file);
  if (text.ends_with('\n')) {
    text.pop_back();
  }
  return text;
}

using Settings = std::map<std::string, std::string>;

/// What the reader changes in the tree to read its buffer, by file.
Settings bufferSettings(const QString& root) {
  // The keys are those of kIdleSettings and kReadingSettings, so that whole maps can be compared;
  // a file added here has to be added to both.
  Settings settings;
  for (const char* file :
       {"buffer/enable", "scan_elements/in_accel_z_en", "scan_elements/in_timestamp_en", "trigger/current_trigger",
        "in_accel_sampling_frequency", "buffer/length", "buffer/watermark"}) {
    settings[file] = contents(root, file);
  }
  return settings;
}

// As the test tree lays them out, and as the reader must leave them.
const Settings kIdleSettings = {
    {"buffer/enable", "0"},          {"scan_elements/in_accel_z_en", "0"},   {"scan_elements/in_timestamp_en", "0"},
    {"trigger/current_trigger", ""}, {"in_accel_sampling_frequency", "100"}, {"buffer/length", "2"},
    {"buffer/watermark", "1"}};

// As the reader leaves them while it reads.
const Settings kReadingSettings = {{"buffer/enable", "1"},
                                   {"scan_elements/in_accel_z_en", "1"},
                                   {"scan_elements/in_timestamp_en", "1"},
                                   {"trigger/current_trigger", "velora-accel-dev0"},
                                   {"in_accel_sampling_frequency", "50"},
                                   {"buffer/length", "64"},
                                   {"buffer/watermark", "5"}};

// Holds one tree, one source and what it delivered. A test may change chip_ or the tree's files
// first, since the source is made in start(); tests with several cases write the tree anew for
// each.
class IioAccelerationSourceTest : public testing::Test {
protected:
  void start() {
    QString problem;
    // Makes a new source in place of an earlier one; the callbacks are set before its start so
    // that no sample or failure is missed.
    source_ = makeIioAccelerationSource(root_, problem);
    ASSERT_TRUE(source_) << problem.toStdString();
    source_->onSample = [this](const AccelerationSample& sample) { samples_.push_back(sample); };
    source_->onFailure = [this](const QString& problem) { failures_.push_back(problem.toStdString()); };
    source_->start(kInterval);
    // The buffer is tried on a later turn.
    platform_.loop.advance(0);
  }

  void expectNear(const AccelerationSample& sample, const AccelerationSample& expected) const {
    EXPECT_NEAR(sample.x, expected.x, kCountTolerance);
    EXPECT_NEAR(sample.y, expected.y, kCountTolerance);
    EXPECT_NEAR(sample.z, expected.z, kCountTolerance);
  }

  // Declared first and so destroyed last: the loop and the folder are still there while source_ is
  // torn down and puts the tree back.
  test::TestPlatform platform_;
  iio_tree::Chip chip_;
  QString root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
  std::unique_ptr<AccelerationSource> source_;
  std::vector<AccelerationSample> samples_;
  std::vector<std::string> failures_;
};

TEST_F(IioAccelerationSourceTest, PollsTheRawCountsAtTheRateWhileTheBufferCannotBeHad) {
  const AccelerationSample lying{0, 0.1, -0.2, -0.97};
  const AccelerationSample turned{0, -0.5, 0.8, 0.1};
  // Another program holds the buffer; its channel types would make a record larger than memory.
  for (const char* file : {"buffer/enable", "scan_elements/in_accel_x_type"}) {
    root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
    const bool isHeld = std::string_view(file) == "buffer/enable";
    // Changed between the laying out of the tree and start(), so that the source meets it at its
    // first try.
    platform_.folder.write(std::string("phone/devices/iio:device0/") + file, isHeld ? "1" : "le:s64/64X100000000>>0");
    samples_.clear();
    iio_tree::writeRawCounts(root_, chip_, lying);
    start();

    platform_.loop.advance(1);
    ASSERT_THAT(samples_, SizeIs(49)) << file;
    iio_tree::writeRawCounts(root_, chip_, turned);
    // The new counts show in the next reading: the 50th beat, at 1.010 s, falls within the 1.020 s
    // reached here.
    platform_.loop.advance(kInterval);

    expectNear(samples_.front(), lying);
    expectNear(samples_.back(), turned);
    EXPECT_NEAR(samples_[1].timestamp - samples_[0].timestamp, kInterval, 1e-9);
    // The holder's 1 stays as it was, and in the other case nothing is left switched on by the
    // attempt that failed.
    EXPECT_EQ(contents(root_, "buffer/enable"), isHeld ? "1" : "0");
    EXPECT_EQ(contents(root_, "scan_elements/in_accel_x_en"), "0");
    EXPECT_TRUE(failures_.empty());
    source_.reset();
  }
}

TEST_F(IioAccelerationSourceTest,
       PollingSkipsCountsRefusedForAMomentAndEndsWhenTheyAreRefusedForLongerOrTheDeviceGoesTellingEachStop) {
  // A refusal of 1.5 s is passed over in silence, one of 3 s is told as a failure, and a removed
  // device is told as disconnected. Where there is a problem it is expected twice: once for the
  // first break and once for the break after the second start.
  const struct {
    const char* what;
    double brokenSec;
    const char* problem;
    bool isCountingAgain;
  } cases[] = {
      {"busy", 1.5, nullptr, true},
      {"busy", 3, "it gives no readings", true},
      {"gone", 1, "it was disconnected", false},
  };
  for (const auto& [what, brokenSec, problem, isCountingAgain] : cases) {
    root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
    platform_.folder.write("phone/devices/iio:device0/buffer/enable", "1");
    samples_.clear();
    failures_.clear();
    start();
    platform_.loop.advance(0.5);
    if (std::string_view(what) == "gone") {
      std::filesystem::remove_all(platform_.folder / "phone/devices/iio:device0");
    } else {
      platform_.folder.write("phone/devices/iio:device0/in_accel_y_raw", what);
    }
    platform_.loop.advance(brokenSec);
    const std::size_t whileBroken = samples_.size();
    if (std::string_view(what) != "gone") {
      iio_tree::writeRawCounts(root_, chip_, {});
    }
    platform_.loop.advance(1);
    const std::size_t mended = samples_.size();
    // A start while the counts are already being read has to replace the beat, not add another:
    // the second that follows brings about 49.5 samples more, not 99.
    source_->start(kInterval);
    platform_.loop.advance(1);
    const std::size_t afterAStart = samples_.size();
    // Refused as long at that start too, which stops it again; a device that is still gone stops that start.
    if (std::string_view(what) != "gone") {
      platform_.folder.write("phone/devices/iio:device0/in_accel_y_raw", what);
      platform_.loop.advance(brokenSec);
    }

    // Half a second holds 24 beats, the 24th at 0.485 s and the 25th at 0.505 s; none may come
    // while the device is broken.
    EXPECT_EQ(whileBroken, 24U) << what << brokenSec;
    // Counts refused for long are read again within a second of the refusal's end.
    EXPECT_NEAR(static_cast<double>(mended), 24 + (isCountingAgain ? 49.5 : 0), 2) << what << brokenSec;
    EXPECT_NEAR(static_cast<double>(afterAStart), static_cast<double>(mended) + (isCountingAgain ? 49.5 : 0), 1)
        << what << brokenSec;
    if (problem) {
      EXPECT_THAT(failures_, ElementsAre(problem, problem));
    } else {
      EXPECT_TRUE(failures_.empty());
    }
  }
  // A driver refuses its counts as busy while another program reads its buffer.
  EXPECT_EQ(iioPollingProblem(EBUSY), u"another program is using it"_s);
  EXPECT_EQ(iioPollingProblem(EISDIR), u"it gives no readings"_s);
}

TEST_F(IioAccelerationSourceTest, EachRunAndEachReturnOfTheDeviceOpensItAgainAndEachFailureIsToldOnceInTheRunsWords) {
  // Another program holds the buffer, so the counts are polled on the virtual clock's beat.
  platform_.folder.write("phone/devices/iio:device0/buffer/enable", "1");
  QString problem;
  MotionService service(makeIioAccelerationSource(root_, problem));
  std::vector<std::string> told;
  service.setProblemListener([&](const QString& text) { told.push_back(text.toStdString()); });
  // As the app keeps it, from one run to the next.
  Accelerometer accelerometer;
  std::size_t count = 0;
  accelerometer.onSample = [&](const AccelerationSample&) { ++count; };
  service.setUpdateInterval(kInterval);
  accelerometer.start();
  const auto samplesWithin = [&](double sec) {
    const std::size_t before = count;
    platform_.loop.advance(sec);
    return static_cast<double>(count - before);
  };
  const std::filesystem::path devices = platform_.folder / "phone/devices";

  // The flag of beginRun decides how a failure is worded: with false the run goes on by GPS alone,
  // with true the indoor run measures nothing.
  service.beginRun(false);
  EXPECT_NEAR(samplesWithin(1), 49.5, 1);
  std::filesystem::rename(devices / "iio:device0", platform_.folder / "away");
  EXPECT_EQ(samplesWithin(3), 0);
  service.endRun();
  service.beginRun(true);
  // The device is still away, and this run's start does not tell the same failure again: the list
  // at the end holds a single message about a disconnection.
  EXPECT_EQ(samplesWithin(3), 0);
  // The kernel gives a device that comes back a number of its own.
  std::filesystem::rename(platform_.folder / "away", devices / "iio:device1");
  EXPECT_NEAR(samplesWithin(2), 49.5, 1.5 * 49.5);
  EXPECT_TRUE(service.problem().isEmpty());
  platform_.folder.write("phone/devices/iio:device1/in_accel_y_raw", "busy");
  samplesWithin(3);
  service.endRun();
  service.beginRun(true);
  // This run starts with the counts still refused since the last one; the two runs yield one
  // message between them.
  EXPECT_EQ(samplesWithin(3), 0);
  platform_.folder.write("phone/devices/iio:device1/in_accel_y_raw", "0");
  service.endRun();
  service.beginRun(false);
  EXPECT_NEAR(samplesWithin(1), 49.5, 1);
  // Refused within a run, as while another program reads it, the device is tried again in that run.
  platform_.folder.write("phone/devices/iio:device1/in_accel_y_raw", "busy");
  EXPECT_LT(samplesWithin(3), 49.5);
  platform_.folder.write("phone/devices/iio:device1/in_accel_y_raw", "0");
  // Of 495 samples, a second's worth may be missing, for the time until the device is tried again.
  EXPECT_NEAR(samplesWithin(10), 10 * 49.5, 49.5);

  EXPECT_THAT(told, ElementsAre("The accelerometer stopped (it was disconnected), so steps are no longer counted: the "
                                "run goes on by GPS alone.",
                                "The accelerometer stopped (it gives no readings), so steps are no longer counted: "
                                "this indoor run measures nothing until it reads again.",
                                "The accelerometer stopped (it gives no readings), so steps are no longer counted: "
                                "the run goes on by GPS alone."));
  EXPECT_TRUE(service.problem().isEmpty());
}

TEST_F(IioAccelerationSourceTest, ABufferThatGivesNothingForTwoSecondsGivesWayToPollingUnlessItsDeviceIsGone) {
  const AccelerationSample lying{0, 0.1, -0.2, -0.97};
  const struct {
    const char* what;
    const char* problem;
  } cases[] = {
      {"silent", nullptr},
      {"turned off", nullptr},
      {"taken over", nullptr},
      {"gone", "it was disconnected"},
  };
  for (const auto& [what, problem] : cases) {
    std::filesystem::remove_all(platform_.folder / "phone");
    root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_, lying);
    samples_.clear();
    failures_.clear();
    start();
    // The buffer has to be in use before the case spoils it, else polling would bring the samples
    // from the start and the case would prove nothing.
    ASSERT_EQ(contents(root_, "buffer/enable"), "1") << what;
    // A writer that stays and sends nothing, as the kernel's node of a device that it took away or whose driver hangs.
    const int writer = ::open((platform_.folder / "phone/dev/iio:device0").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0) << what;
    const auto closes = qScopeGuard([writer] { close(writer); });
    if (std::string_view(what) == "turned off") {
      platform_.folder.write("phone/devices/iio:device0/buffer/enable", "0");
    } else if (std::string_view(what) == "taken over") {
      // As a sensor daemon turns the buffer off, sets it up for itself and turns it on again.
      platform_.folder.write("phone/devices/iio:device0/buffer/enable", "0");
      platform_.folder.write("phone/devices/iio:device0/trigger/current_trigger", "its-own-trigger");
      platform_.folder.write("phone/devices/iio:device0/buffer/enable", "1");
    } else if (std::string_view(what) == "gone") {
      std::filesystem::remove_all(platform_.folder / "phone/devices/iio:device0");
    }
    // Just short of the two seconds nothing may have come; 1.1 s later the clock is at 3 s, so
    // polling has had one second and given about 49.5 samples.
    platform_.loop.advance(1.9);
    EXPECT_TRUE(samples_.empty()) << what;
    platform_.loop.advance(1.1);

    EXPECT_NEAR(static_cast<double>(samples_.size()), problem ? 0 : 49.5, 2) << what;
    if (problem) {
      EXPECT_THAT(failures_, ElementsAre(problem));
    } else {
      expectNear(samples_.back(), lying);
      EXPECT_TRUE(failures_.empty()) << what;
      // Giving up the buffer puts the earlier settings back, except where the trigger is no longer
      // the reader's own: then it leaves these settings as it finds them, since the buffer now
      // serves another program.
      Settings left = kIdleSettings;
      if (std::string_view(what) == "taken over") {
        left = kReadingSettings;
        left["trigger/current_trigger"] = "its-own-trigger";
      }
      EXPECT_EQ(bufferSettings(root_), left) << what;
    }
    source_.reset();
  }
}

TEST_F(IioAccelerationSourceTest, LogsWhyTheBufferCannotBeHadAndFailsOnceWhenTheCountsCannotBeReadEither) {
  // The type lacks the number after >>, so the buffer is refused; the busy count then rules out
  // polling too.
  platform_.folder.write("phone/devices/iio:device0/scan_elements/in_accel_x_type", "le:s12/16>>");
  platform_.folder.write("phone/devices/iio:device0/in_accel_y_raw", "busy");
  start();
  platform_.loop.advance(5);

  EXPECT_THAT(failures_, ElementsAre("it gives no readings"));
  std::string logged;
  for (const LogEntry& entry : logHistory()) {
    logged += entry.message.toStdString() + '\n';
  }
  EXPECT_THAT(logged,
              HasSubstr("The accelerometer's buffer cannot be had (in_accel_x_type holds \"le:s12/16>>\", which "
                        "is no layout such as \"le:s12/16>>4\")"));
  EXPECT_EQ(bufferSettings(root_), kIdleSettings);
}

TEST_F(IioAccelerationSourceTest, TakesBackABufferThatAProcessLeftEnabledWhenItEndedButNotWhileItLives) {
  QString problem;
  const auto device = findIioAccelerometer(root_, problem);
  ASSERT_TRUE(device) << problem.toStdString();
  const QString note = Folders::shared().library(u"iio-buffer"_s);
  // Stands for the other process: it holds the buffer, with its settings noted in the file that
  // the source will look at.
  test_iio::BufferHolder holder(*device, 1 / kInterval, note);
  ASSERT_TRUE(holder.isHolding());

  start();
  platform_.loop.advance(1);
  EXPECT_THAT(samples_, SizeIs(49));
  EXPECT_EQ(bufferSettings(root_), kReadingSettings);

  holder.end();
  // The holder has ended with the buffer still enabled; this start finds the note of a process
  // that is gone, restores the settings and takes the buffer for itself.
  source_->start(kInterval);
  // One second is short of the two after which a silent buffer gives way to polling, so no polled
  // sample can blur the count.
  platform_.loop.advance(1);
  // Read from the buffer, which nobody feeds.
  EXPECT_THAT(samples_, SizeIs(49));
  EXPECT_EQ(bufferSettings(root_), kReadingSettings);
  source_.reset();
  // These are the values from before the holder, not the ones that the holder had set, so its
  // changes were taken back before the source noted the settings for itself.
  EXPECT_EQ(bufferSettings(root_), kIdleSettings);
  EXPECT_FALSE(QFileInfo::exists(note));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(IioAccelerationSourceTest, PutsBackOnlyItsOwnNoteOfTheDevicesOwnSettingsWhileTheyAreAsItLeftThem) {
  const QString note = Folders::shared().library(u"iio-buffer"_s);
  const std::filesystem::path outside = platform_.folder / "outside";
  std::string boot = test::contentsOf("/proc/sys/kernel/random/boot_id");
  // The kernel ends the identifier with a newline, which would break the note's first line in two.
  boot.pop_back();
  // Each line of changes holds a file, its value before and the value set, parted by tabs. Taking
  // back "buffer/enable, 0, 1" writes 0 if the file still holds 1. The three cases with "kept"
  // would empty the outside file if the name or the link were followed, since the value before is
  // empty and the value set matches what that file holds.
  const struct {
    const char* what;
    std::string changes;
    const char* enable;
    bool isBufferHad;
  } cases[] = {
      // This process is not the one that wrote the note, though it has its number.
      {"a number taken since", "buffer/enable\t0\t1\n", "1", true},
      {"a name that leads out", "../../../outside\t\tkept\n", "0", true},
      {"a path outside", outside.string() + "\t\tkept\n", "0", true},
      {"a link in the tree", "buffer/watermark\t\tkept\n", "0", true},
      {"writable by others", "buffer/enable\t0\t1\n", "1", false},
      {"another program's buffer", "trigger/current_trigger\t\tvelora-accel-dev0\nbuffer/enable\t0\t1\n", "1", false},
  };
  for (const auto& [what, changes, enable, isBufferHad] : cases) {
    std::filesystem::remove_all(platform_.folder / "phone");
    root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
    QString problem;
    const auto device = findIioAccelerometer(root_, problem);
    ASSERT_TRUE(device) << problem.toStdString();
    platform_.folder.write("outside", "kept");
    platform_.folder.write("phone/devices/iio:device0/buffer/enable", enable);
    if (std::string_view(what) == "a link in the tree") {
      std::filesystem::remove(platform_.folder / "phone/devices/iio:device0/buffer/watermark");
      std::filesystem::create_symlink(outside, platform_.folder / "phone/devices/iio:device0/buffer/watermark");
    }
    if (std::string_view(what) == "another program's buffer") {
      platform_.folder.write("phone/devices/iio:device0/trigger/current_trigger", "its-own");
    }
    const std::filesystem::path notePath = note.toStdString();
    std::filesystem::create_directories(notePath.parent_path());
    // The first line carries the number of the running test process, the current boot and the
    // device's folder; in the first case the note still has to count as left by a process that has
    // ended.
    std::ofstream(notePath) << getpid() << '\t' << boot << "\t1\t" << device->folder.toStdString() << '\n' << changes;
    // As the reader writes its own, whatever the umask.
    chmod(notePath.c_str(), std::string_view(what) == "writable by others" ? 0666 : 0600);

    // Opened directly, without a source, so that the outcome of the note can be seen apart from
    // polling. Where the note is not followed and enable stays 1, the buffer counts as someone
    // else's and none is returned.
    auto buffer = IioBufferReader::open(*device, iioNodeFolder(root_) + u"/iio:device0"_s, 1 / kInterval, note);
    EXPECT_EQ(buffer != nullptr, isBufferHad) << what;
    // Closing puts the reader's own changes back, which is why enable is 0 afterwards wherever the
    // buffer was had.
    buffer.reset();

    EXPECT_EQ(test::contentsOf(outside), "kept") << what;
    EXPECT_EQ(contents(root_, "buffer/enable"), isBufferHad ? "0" : "1") << what;
    EXPECT_FALSE(QFileInfo::exists(note)) << what;
  }
  EXPECT_EQ(contents(root_, "trigger/current_trigger"), "its-own");
}

TEST_F(IioAccelerationSourceTest, ReadsTheBufferAtTheRateDatedByTheKernelAndPutsTheTreeBackAfterwards) {
  // The trace has 100 records a second although the device is set to 50, so the reader has to thin
  // them out to the rate asked for: about 148.5 of 300 arrive.
  const std::vector<AccelerationSample> trace = swing(3);
  start();
  // The 49.5 samples a second asked for become a device rate of 50, and a watermark of 5 records
  // at that rate is a tenth of a second's worth.
  EXPECT_EQ(bufferSettings(root_), kReadingSettings);
  ASSERT_TRUE(iio_tree::feed(root_, iio_tree::records(chip_, trace), kPatience));

  ASSERT_TRUE(waitFor(platform_.loop, [&] {
    return !samples_.empty() && samples_.back().timestamp - samples_.front().timestamp > 2.95;
  }));
  source_->stop();
  platform_.loop.advance(0);

  // Each sample is the trace's of the same moment, on the kernel's time from the first.
  for (const AccelerationSample& sample : samples_) {
    // The first sample counts as the trace's first. One dated 0.02 s later is compared with
    // trace[2], so a wrong date shows as wrong values.
    const auto index = static_cast<std::size_t>(std::lround((sample.timestamp - samples_.front().timestamp) / 0.01));
    ASSERT_LT(index, trace.size());
    expectNear(sample, trace[index]);
  }
  EXPECT_NEAR(static_cast<double>(samples_.size()), 3 / kInterval, 1);
  EXPECT_EQ(bufferSettings(root_), kIdleSettings);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(IioAccelerationSourceTest, SetsUpTheBufferAndRateUnderEachNameThatDriversGiveThemAndPutsThemBack) {
  for (const DriverNaming& naming : kDriverNamings) {
    const char* const what = naming.what;
    const char* const rate = naming.rate;
    std::filesystem::remove_all(platform_.folder / "phone");
    // Changes chip_ for this case, and must come before the tree is written and the folder names
    // are read from the chip.
    naming.applyTo(chip_);
    root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
    const std::string buffer = iio_tree::bufferFolder(chip_).toStdString();
    const std::string scan = iio_tree::scanFolder(chip_).toStdString();
    samples_.clear();
    start();

    EXPECT_EQ(contents(root_, rate), "50") << what;
    EXPECT_EQ(contents(root_, (buffer + "/enable").c_str()), "1") << what;
    EXPECT_EQ(contents(root_, (scan + "/in_accel_y_en").c_str()), "1") << what;
    EXPECT_EQ(contents(root_, (scan + "/in_timestamp_en").c_str()), "1") << what;
    ASSERT_TRUE(iio_tree::feed(root_, iio_tree::records(chip_, swing(1)), kPatience)) << what;
    EXPECT_TRUE(waitFor(platform_.loop, [&] { return samples_.size() >= 49; })) << what;
    // The source has to go before the next tree is laid out, and its going is what puts the
    // settings back.
    source_.reset();
    EXPECT_EQ(contents(root_, rate), "100") << what;
    EXPECT_EQ(contents(root_, (buffer + "/enable").c_str()), "0") << what;
    EXPECT_EQ(contents(root_, (scan + "/in_accel_y_en").c_str()), "0") << what;
  }
  EXPECT_TRUE(failures_.empty());
}

TEST_F(IioAccelerationSourceTest, DatesRecordsThatComeWithoutATimeByTheRateThatTheDeviceRunsAt) {
  // The chip runs at 100 Hz at the slowest.
  chip_.hasTimestamp = false;
  chip_.offeredRates = "100 200";
  std::filesystem::remove_all(platform_.folder / "phone");
  root_ = iio_tree::writeTree(test::toQString(platform_.folder / "phone"), chip_);
  const std::vector<AccelerationSample> trace = swing(2);
  start();
  // With 49.5 samples a second asked for and 100 the lowest rate on offer, the device is set to
  // 100, and each record has to be dated 0.01 s after the one before.
  ASSERT_EQ(contents(root_, "in_accel_sampling_frequency"), "100");
  const int node = open((root_ + u"/../dev/iio:device0"_s).toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(node, 0);
  // A tenth of a second's records at a time, as the device wakes its reader.
  const QByteArray bytes = iio_tree::records(chip_, trace);
  // 200 records in 20 parts are 10 a part, or 0.1 s at 100 Hz.
  const qsizetype tenth = bytes.size() / 20;
  for (qsizetype offset = 0; offset < bytes.size(); offset += tenth) {
    const std::size_t before = samples_.size();
    ASSERT_EQ(write(node, bytes.constData() + offset, static_cast<std::size_t>(tenth)), tenth);
    // Ten records at 100 Hz make about five samples at 49.5, so waiting for four leaves room for
    // one that falls into the next part. The clock moves on only after they were read, so that
    // arrival and pace agree.
    ASSERT_TRUE(waitFor(platform_.loop, [&] { return samples_.size() >= before + 4; }));
    platform_.loop.advance(0.1);
  }
  close(node);

  // Each sample is the trace's of the same moment, so a swing keeps its pace.
  for (const AccelerationSample& sample : samples_) {
    const auto index = static_cast<std::size_t>(std::lround((sample.timestamp - samples_.front().timestamp) / 0.01));
    ASSERT_LT(index, trace.size());
    expectNear(sample, trace[index]);
  }
  EXPECT_NEAR(samples_.back().timestamp - samples_.front().timestamp, 1.99, 0.03);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(IioAccelerationSourceTest, AStartWhileTheBufferIsBeingEnabledOrReadGetsItAgain) {
  start();
  // start() has already turned the loop, so the first of these comes while the buffer is read, and
  // the second while the buffer that the first asked for is still to be enabled.
  source_->start(kInterval);
  source_->start(kInterval);
  platform_.loop.advance(0);
  ASSERT_TRUE(iio_tree::feed(root_, iio_tree::records(chip_, swing(1)), kPatience));

  EXPECT_TRUE(waitFor(platform_.loop, [&] { return samples_.size() >= 49; }));
  EXPECT_EQ(contents(root_, "buffer/enable"), "1");
  source_.reset();
  // However often it was started, the source puts back the tree's first settings and not the ones
  // it wrote itself at an earlier start.
  EXPECT_EQ(bufferSettings(root_), kIdleSettings);
  EXPECT_EQ(contents(root_, "scan_elements/in_accel_x_en"), "0");
}

TEST_F(IioAccelerationSourceTest, GoesOnThroughAClockSetBackAndFailsOnceWhenTheDeviceVanishes) {
  start();
  ASSERT_TRUE(iio_tree::feed(root_, iio_tree::records(chip_, swing(1)), kPatience));
  ASSERT_TRUE(waitFor(platform_.loop, [&] { return samples_.size() >= 49; }));
  platform_.loop.advance(1.5);
  // The kernel dates its records by the wall clock, which was set an hour back meanwhile; a second writer comes.
  iio_tree::Chip setBack = chip_;
  // This is 3600 s in nanoseconds. Taken as they are, the new records would be dated an hour
  // before the samples already delivered.
  setBack.startNs -= 3600'000'000'000;
  ASSERT_TRUE(iio_tree::feed(root_, iio_tree::records(setBack, swing(1)), kPatience));
  ASSERT_TRUE(waitFor(platform_.loop, [&] { return samples_.size() >= 98; }));
  std::filesystem::remove(platform_.folder / "phone/dev/iio:device0");

  EXPECT_TRUE(waitFor(platform_.loop, [&] { return !failures_.empty(); }));
  platform_.loop.advance(1);
  EXPECT_THAT(failures_, ElementsAre("it was disconnected"));
  EXPECT_TRUE(std::ranges::is_sorted(samples_, {}, &AccelerationSample::timestamp));
  // One second of swing and the 1.5 s pause, without the hour.
  EXPECT_NEAR(samples_.back().timestamp - samples_.front().timestamp, 2.5, 0.03);
}

TEST(IioPolling, KeepsItsBeatOnTheWallClockOnAThreadOfItsOwnAndHandsTheCountsToTheMainThread) {
  const SystemRunLoop loop;
  const test::TemporaryFolder folder;
  const iio_tree::Chip chip;
  const AccelerationSample lying{0, 0.1, -0.2, -0.97};
  const QString root = iio_tree::writeTree(test::toQString(folder.path()), chip, lying);
  folder.write("devices/iio:device0/buffer/enable", "1");
  QString problem;
  const auto source = makeIioAccelerationSource(root, problem);
  std::vector<AccelerationSample> samples;
  std::vector<QString> failures;
  const QThread* mainThread = QThread::currentThread();
  source->onSample = [&](const AccelerationSample& sample) {
    EXPECT_EQ(QThread::currentThread(), mainThread);
    samples.push_back(sample);
  };
  source->onFailure = [&](const QString& failure) { failures.push_back(failure); };
  const auto waitUntil = [&](const std::function<bool()>& done) {
    // Gives up after 10,000 turns of 2 ms, at least 20 s. Events have to be processed in between,
    // as the readings reach the main thread through its event loop.
    for (int turn = 0; turn < 10'000 && !done(); ++turn) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  };
  source->start(kInterval);

  ASSERT_TRUE(waitUntil([&] { return samples.size() >= 25; }));
  std::filesystem::remove_all(folder / "devices/iio:device0");
  ASSERT_TRUE(waitUntil([&] { return !failures.empty(); }));
  const std::size_t count = samples.size();
  // About ten more beats would fit into these 0.2 s, so a poller that went on after the failure
  // would show in the count.
  Timer wait;
  bool isOver = false;
  wait.startOnce(0.2, [&] { isOver = true; });
  waitUntil([&] { return isOver; });

  EXPECT_NEAR(samples.back().x, lying.x, kCountTolerance);
  EXPECT_NEAR(samples.back().z, lying.z, kCountTolerance);
  // The wall clock is that of a busy machine.
  EXPECT_NEAR((samples.back().timestamp - samples.front().timestamp) / static_cast<double>(count - 1), kInterval,
              kInterval / 5);
  EXPECT_EQ(samples.size(), count);
  EXPECT_THAT(failures, ElementsAre(u"it was disconnected"_s));
}

TEST(IioPolling, AtTheDriveToolsRealPaceTheCountsAreReadOnAThreadOfTheirOwnAsOnAPhone) {
  VirtualRunLoop loop(VirtualRunLoop::kDefaultStart, VirtualRunLoop::Pace::Real);
  const test::TemporaryFolder folder;
  const iio_tree::Chip chip;
  const QString root = iio_tree::writeTree(test::toQString(folder.path()), chip);
  folder.write("devices/iio:device0/buffer/enable", "1");
  QString problem;
  const auto source = makeIioAccelerationSource(root, problem);
  std::vector<double> times;
  source->onSample = [&](const AccelerationSample& sample) { times.push_back(sample.timestamp); };
  source->start(kInterval);

  // Half a second of turns, half a second asleep and another half of turns make the 1.5 s that the
  // bounds below count with, 74.25 beats at 49.5 a second.
  loop.advance(0.5);
  // The main thread is busy for a while, as drawing a long history keeps it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  loop.advance(0.5);
  source->stop();

  ASSERT_GT(times.size(), 40U);
  std::vector<double> gaps(times.size());
  // The first element is the first time itself and no gap, so the search for the longest starts at
  // the second; the check for more than 40 samples makes sure there is one. Were the counts read
  // on the main thread, the sleep would leave a gap of about 0.5 s.
  std::adjacent_difference(times.begin(), times.end(), gaps.begin());
  // A busy machine may delay a beat, but the reading goes on through the main thread's work.
  EXPECT_LT(*std::max_element(gaps.begin() + 1, gaps.end()), 0.2);
  // Less the readings of a handover that the stop came before.
  EXPECT_LE(static_cast<double>(times.size()), 1.5 / kInterval + 10);
  EXPECT_GE(static_cast<double>(times.size()),
            1.5 / kInterval - static_cast<double>(IioPoller::kReadingsPerHandover) - 10);
}

/// The steps that a run counts indoors from `samples`, as `velora-replay --indoor --accel` counts them from a trace.
unsigned stepsOf(std::vector<AccelerationSample> samples) {
  replay::ReplayInput input;
  // Taken before the samples are moved away in the next line; there must be at least one sample.
  input.durationSec = samples.back().timestamp;
  input.motion = std::make_shared<RecordedMotion>(std::move(samples));
  input.isIndoor = true;
  replay::Replay replay(input);
  replay.advance(input.durationSec);
  replay.recording().finish();
  return replay.recording().getSummary().stepCount;
}

/// Whether a file may be read is asked of the kernel by the real user, and root may read them all: for as long as this
/// lives, this thread's real user is nobody, as on a phone, where the program is not root. Only this thread's, and only
/// the real one, so that the test still writes the tree, and the reader's threads read it, as root.
class ReadableAsNobody {
public:
  ReadableAsNobody() {
    if (const passwd* nobody = getpwnam("nobody"); nobody && getuid() == 0) {
      // A raw syscall changes the calling thread alone, where the C library's setresuid would
      // change all threads. The -1 leaves the effective and the saved user as they are, so the
      // destructor may still set root back. Without root nothing is changed: an ordinary user is
      // refused a file of mode 0 anyway.
      isChanged_ = syscall(SYS_setresuid, nobody->pw_uid, -1, -1) == 0;
    }
  }
  ~ReadableAsNobody() {
    if (isChanged_) {
      syscall(SYS_setresuid, 0, -1, -1);
    }
  }
  ReadableAsNobody(const ReadableAsNobody&) = delete;
  ReadableAsNobody& operator=(const ReadableAsNobody&) = delete;

private:
  bool isChanged_ = false;
};

TEST(LateIioAccelerometer, OneThatAppearsOrTurnsReadableDuringARunIsUsedWithinASecondInThatRunAndEachLaterOne) {
  // Where the shared data is here, a real walk, whose steps are counted; else a swing, which shows that samples come.
  std::vector<AccelerationSample> walk = swing(20);
  const bool hasWalk = std::filesystem::exists(test::sharedDataPath("steps/hand.csv"));
  if (hasWalk) {
    walk.clear();
    for (AccelerationSample sample : readAccelerationTrace(test::toQString(test::sharedDataPath("steps/hand.csv")))) {
      // Cuts 30 s out of the walk and lets them start at 0: a sample at 20.5 s becomes one at 0.5
      // s.
      if (sample.timestamp >= 20 && sample.timestamp < 50) {
        sample.timestamp -= 20;
        walk.push_back(sample);
      }
    }
  }
  // Each case's runs, on the walk's times. Their steps are counted once the platform is gone, since counting them
  // makes services of its own.
  std::vector<std::vector<AccelerationSample>> runs;
  // Two cases with two runs each give four entries in runs, with the first run of each case at the
  // even places.
  for (const bool isReadableLater : {false, true}) {
    SCOPED_TRACE(isReadableLater ? "made readable" : "appears");
    test::TestPlatform platform;
    const iio_tree::Chip chip;
    const QString root = iio_tree::writeTree(test::toQString(platform.folder / "phone"), chip, walk.front());
    // Another program holds the buffer, so the counts are polled on the virtual clock's beat.
    platform.folder.write("phone/devices/iio:device0/buffer/enable", "1");
    const std::filesystem::path device = platform.folder / "phone/devices/iio:device0";
    const std::filesystem::path away = platform.folder / "away";
    ReadableAsNobody asNobody;
    // The user "nobody" has to get through the folder itself, so that in the second case the mode
    // of the raw files alone decides.
    std::filesystem::permissions(platform.folder.path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    const auto setRawMode = [&](mode_t mode) {
      for (const char* file : {"in_accel_x_raw", "in_accel_y_raw", "in_accel_z_raw"}) {
        ASSERT_EQ(chmod((device / file).c_str(), mode), 0);
      }
    };
    if (isReadableLater) {
      setRawMode(0);
    } else {
      std::filesystem::rename(device, away);
    }

    // As the app makes it at the start, and looks again.
    QString problem;
    MotionService service(makeIioAccelerationSource(root, problem), problem);
    ASSERT_FALSE(service.hasSource());
    // The service can call this at a later look, so it holds its own copy of root.
    service.lookForSource([root] {
      QString problem;
      return makeIioAccelerationSource(root, problem);
    });
    std::vector<std::string> told;
    service.setProblemListener([&](const QString& text) { told.push_back(text.toStdString()); });
    int foundCount = 0;
    service.setSourceListener([&] { ++foundCount; });
    std::vector<AccelerationSample> delivered;
    Accelerometer accelerometer;
    accelerometer.onSample = [&](const AccelerationSample& sample) { delivered.push_back(sample); };
    service.setUpdateInterval(kInterval);
    accelerometer.start();

    // The chip moves as the walk goes from `startSec`, as the driver shows it.
    Timer chipMoves;
    const auto walkFrom = [&](double startSec) {
      std::size_t next = 0;
      // The timer goes on after this call returns, so startSec and the place in the walk are
      // copied into it; mutable lets the place move on from beat to beat. The loop skips to the
      // latest sample due: at 0.035 s, with samples 0.01 s apart, that is the one of 0.03 s.
      chipMoves.start(0.01, [&, startSec, next]() mutable {
        const double sec = RunLoop::main().uptime() - startSec;
        while (next + 1 < walk.size() && walk[next + 1].timestamp <= sec) {
          ++next;
        }
        iio_tree::writeRawCounts(root, chip, walk[next]);
      });
    };
    const auto walkOfRun = [&](double startSec) {
      // Goes on to the end of the walk, whatever part has already passed: after the 1.1 s below, a
      // walk of 29.9 s has 28.8 s left. The copies are then dated from startSec, as the walk is.
      platform.loop.advance(walk.back().timestamp - (RunLoop::main().uptime() - startSec));
      std::vector<AccelerationSample> run = delivered;
      for (AccelerationSample& sample : run) {
        sample.timestamp -= startSec;
      }
      return run;
    };

    service.beginRun(false);
    platform.loop.advance(3);
    EXPECT_TRUE(delivered.empty());
    if (isReadableLater) {
      setRawMode(0444);
    } else {
      std::filesystem::rename(away, device);
    }
    const double shownSec = RunLoop::main().uptime();
    walkFrom(shownSec);
    platform.loop.advance(1.1);
    ASSERT_FALSE(delivered.empty());
    EXPECT_LE(delivered.front().timestamp - shownSec, 1.1);
    EXPECT_TRUE(service.hasSource());
    runs.push_back(walkOfRun(shownSec));
    service.endRun();
    accelerometer.stop();
    chipMoves.stop();

    // The next run of the launch has it from its start.
    platform.loop.advance(5);
    delivered.clear();
    accelerometer.start();
    service.beginRun(true);
    const double secondSec = RunLoop::main().uptime();
    walkFrom(secondSec);
    runs.push_back(walkOfRun(secondSec));
    service.endRun();
    accelerometer.stop();

    ASSERT_FALSE(delivered.empty());
    // Anything from at once to two intervals, about 0.04 s, will do, so this run did not have to
    // search for the device.
    EXPECT_NEAR(delivered.front().timestamp - secondSec, kInterval, kInterval);
    // Found once in the first run and kept: the second run does not announce it again.
    EXPECT_EQ(foundCount, 1);
    EXPECT_TRUE(service.problem().isEmpty());
    // The launch told why no steps would be counted, where it could tell, and nothing since.
    if (isReadableLater) {
      EXPECT_THAT(told, ElementsAre(HasSubstr("may not be read by this user), so no steps are counted until it can")));
    } else {
      EXPECT_TRUE(told.empty());
    }
  }
  ASSERT_THAT(runs, SizeIs(4));
  if (hasWalk) {
    const double expected = stepsOf(walk);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // A first run misses what the walk did before the device was found.
      EXPECT_NEAR(stepsOf(runs[i]), expected, expected * (i % 2 == 0 ? 0.08 : 0.03)) << i;
    }
  }
}

TEST(IioWalk, TheStepsOfARealWalkThroughTheBufferAreThoseOfItsTrace) {
  SKIP_WITHOUT_SHARED_DATA();
  for (const char* walk : {"armband", "backpocket", "bag", "frontpocket", "hand", "neckpouch"}) {
    const auto trace =
        readAccelerationTrace(test::toQString(test::sharedDataPath("steps/") += std::string(walk) + ".csv"));
    std::vector<AccelerationSample> delivered;
    {
      // In a block of its own so that the platform is gone before stepsOf sets up services of its
      // own.
      test::TestPlatform platform;
      const iio_tree::Chip chip;
      const QString root = iio_tree::writeTree(test::toQString(platform.folder / "phone"), chip, trace.front());
      QString problem;
      const auto source = makeIioAccelerationSource(root, problem);
      ASSERT_TRUE(source) << problem.toStdString();
      source->onSample = [&](const AccelerationSample& sample) { delivered.push_back(sample); };
      source->start(kInterval);
      platform.loop.advance(0);
      ASSERT_TRUE(iio_tree::feed(root, iio_tree::records(chip, trace), kPatience));
      ASSERT_TRUE(waitFor(platform.loop, [&] {
        return !delivered.empty() &&
               delivered.back().timestamp - delivered.front().timestamp > trace.back().timestamp - 0.05;
      }));
    }
    // Moves the samples from the kernel's time to the trace's, so that the first of both have the
    // same time.
    const double startSec = delivered.front().timestamp - trace.front().timestamp;
    for (AccelerationSample& sample : delivered) {
      sample.timestamp -= startSec;
    }

    const double expected = stepsOf(trace);
    EXPECT_NEAR(stepsOf(delivered), expected, expected * 0.01) << walk;
  }
}

}  // namespace
}  // namespace velora::platform
