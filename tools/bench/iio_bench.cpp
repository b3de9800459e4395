#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <QEventLoop>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/sensors/iio_acceleration_source.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::bench {
namespace {

constexpr double kInterval = 1 / 49.5;
constexpr double kMeasuredSec = 20;
// Polling and the bare loop take turns in rounds this long, each a moment after its reading has begun.
constexpr double kRoundSec = 2;
constexpr double kSettleSec = 0.5;
constexpr int kRounds = 10;
// As the reader names its polling thread.
constexpr const char* kPollerName = "iio-poller";
constexpr const char* kBareLoopName = "bare-loop";
const platform::AccelerationSample kLying{0, 0.1, -0.2, -0.97};
// The rate that the reader chooses of those that the tree offers.
constexpr int kDeviceHz = 50;

double threadCpuSec() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// Writes records to the tree's FIFO at the device's rate, as many at a time as the reader asked the kernel to gather,
/// until told to stop; and keeps what that cost apart from the reader's share.
class Device {
public:
  Device(const QString& root, const iio_tree::Chip& chip) {
    std::vector<platform::AccelerationSample> samples;
    for (int i = 0; i < kDeviceHz * (static_cast<int>(kMeasuredSec) + 2); ++i) {
      samples.push_back({static_cast<double>(i) / kDeviceHz, kLying.x, kLying.y, kLying.z});
    }
    records_ = iio_tree::records(chip, samples);
    recordBytes_ = static_cast<std::size_t>(records_.size()) / samples.size();
    node_ = QFile::encodeName(root + u"/../dev/iio:device0"_s).toStdString();
    watermark_ = root + u"/iio:device0/buffer/watermark"_s;
    thread_ = std::thread([this] { write(); });
  }

  ~Device() {
    isStopped_ = true;
    thread_.join();
  }

  /// What writing has cost so far.
  double cpuSec() const { return cpuSec_; }

private:
  void write() {
    // Waits for the reader, which has set the watermark by then.
    const int descriptor = open(node_.c_str(), O_WRONLY | O_CLOEXEC);
    QFile watermark(watermark_);
    watermark.open(QIODevice::ReadOnly);
    recordsPerWrite_ = std::max(1, watermark.readAll().trimmed().toInt());
    const auto start = std::chrono::steady_clock::now();
    std::size_t offset = 0;
    const std::size_t bytesPerWrite = recordBytes_ * static_cast<std::size_t>(recordsPerWrite_);
    for (int i = 0; !isStopped_ && offset + bytesPerWrite <= static_cast<std::size_t>(records_.size()); ++i) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 * i * recordsPerWrite_ / kDeviceHz));
      if (::write(descriptor, records_.constData() + offset, bytesPerWrite) < 0) {
        break;
      }
      offset += bytesPerWrite;
      cpuSec_ = threadCpuSec();
    }
    close(descriptor);
  }

  QByteArray records_;
  std::size_t recordBytes_ = 0;
  int recordsPerWrite_ = 1;
  std::string node_;
  QString watermark_;
  std::atomic<bool> isStopped_ = false;
  std::atomic<double> cpuSec_ = 0;
  std::thread thread_;
};

/// Without the cost of the device's stand-in, which the kernel bears on a phone.
void reportReading(const char* how, double samplesPerSec, double share) {
  report(std::string(how) + ", samples a second", samplesPerSec, "Hz");
  report(std::string(how) + ", share of one core", share, "%", "under 0.5");
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long nanosecondsBetween(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1'000'000'000 + (to.tv_nsec - from.tv_nsec);
}

/// The least that polling can cost: the same three reads and one wait at the same rate, and nothing else, on a thread
/// of its own while the main thread waits as it does for the reader.
class BareLoop {
public:
  explicit BareLoop(const QString& root) {
    for (std::size_t axis = 0; axis < files_.size(); ++axis) {
      const QString path = root + u"/iio:device0/in_accel_%1_raw"_s.arg(QChar("xyz"[axis]));
      files_.at(axis) = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    }
    thread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), kBareLoopName);
      loop();
    });
  }

  ~BareLoop() {
    isStopped_ = true;
    thread_.join();
    for (const int file : files_) {
      close(file);
    }
  }

  BareLoop(const BareLoop&) = delete;
  BareLoop& operator=(const BareLoop&) = delete;

  long sum() const { return sum_; }

private:
  void loop() {
    timespec beat{};
    clock_gettime(CLOCK_MONOTONIC, &beat);
    const long intervalNs = std::lround(kInterval * 1e9);
    while (!isStopped_) {
      for (const int file : files_) {
        std::array<char, 64> text{};
        if (pread(file, text.data(), text.size() - 1, 0) > 0) {
          sum_ += std::strtol(text.data(), nullptr, 10);
        }
      }
      // As the poller does, beats missed while the machine was busy are skipped, but for the one now due, rather than
      // made up for with reads back to back, which would make the floor more work than polling under load.
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const long beats = 1 + std::max(0L, nanosecondsBetween(beat, now) - intervalNs) / intervalNs;
      const long nanoseconds = beat.tv_nsec + beats * intervalNs;
      beat.tv_sec += nanoseconds / 1'000'000'000;
      beat.tv_nsec = nanoseconds % 1'000'000'000;
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &beat, nullptr);
    }
  }

  std::array<int, 3> files_{};
  std::atomic<bool> isStopped_ = false;
  std::atomic<long> sum_ = 0;
  std::thread thread_;
};

/// Reads the buffer through a FIFO for the whole measured time.
void benchBuffered() {
  const QTemporaryDir folder;
  const iio_tree::Chip chip;
  const QString root = iio_tree::writeTree(folder.path(), chip, kLying);
  QString problem;
  const auto source = platform::makeIioAccelerationSource(root, problem);
  int samples = 0;
  source->onSample = [&](const platform::AccelerationSample&) { ++samples; };
  source->start(kInterval);
  std::optional<Device> device(std::in_place, root, chip);
  waitInRealTime(1);
  samples = 0;
  const double deviceCpuBefore = device->cpuSec();
  const Timing timing = measure([&] { waitInRealTime(kMeasuredSec); });
  const double deviceCpuSec = device->cpuSec() - deviceCpuBefore;
  const int measured = samples;
  device.reset();
  source->stop();
  reportReading("buffered through a FIFO", measured / timing.wallSec,
                100 * (timing.cpuSec - deviceCpuSec) / timing.wallSec);
}

/// The processor time that the threads of this process named `name` have had, and only those; each thread's is
/// counted to the nanosecond by the kernel, as it leaves the processor.
double threadsCpuSec(std::string_view name) {
  double sec = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::ifstream(task.path() / "comm") >> comm;
    if (comm == name) {
      double ns = 0;
      std::ifstream(task.path() / "schedstat") >> ns;
      sec += ns * 1e-9;
    }
  }
  return sec;
}

/// The main thread's processor time, for the readings that it is handed.
double mainThreadCpuSec() {
  double ns = 0;
  std::ifstream(std::filesystem::path("/proc/self/task") / std::to_string(getpid()) / "schedstat") >> ns;
  return ns * 1e-9;
}

/// What polling cost in one round, and what the bare loop cost in the round after it.
struct Round {
  double polledSec = 0;
  double mainSec = 0;
  double polledWallSec = 0;
  double bareSec = 0;
  double bareWallSec = 0;
};

/// Whether a thread of this process is named `name`.
bool hasThread(std::string_view name) {
  return std::ranges::any_of(std::filesystem::directory_iterator("/proc/self/task"), [name](const auto& task) {
    std::string comm;
    std::ifstream(task.path() / "comm") >> comm;
    return comm == name;
  });
}

/// The processor time of the threads named `name`, and of the main thread, over a round in which `name` reads, and the
/// round's length.
struct RoundTime {
  double namedSec = 0;
  double mainSec = 0;
  double wallSec = 0;
};

RoundTime timeRound(std::string_view name) {
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSec));
  // A thread that has another name, or none, would cost nothing, and read as a figure well inside the goal.
  if (!hasThread(name)) {
    throw std::runtime_error("no thread named " + std::string(name) + " is reading");
  }
  const double namedBefore = threadsCpuSec(name);
  const double mainBefore = mainThreadCpuSec();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kRoundSec));
  return {.namedSec = threadsCpuSec(name) - namedBefore,
          .mainSec = mainThreadCpuSec() - mainBefore,
          .wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count()};
}

/// Polls, as while another program holds the buffer, and runs the bare loop, in turns. Side by side, their beats, on
/// the same period, would keep whatever phase they began with, and one that woke just after the other would find the
/// processor awake and its caches warm, so that one or the other read as half the cost of the other, run after run.
/// Polling costs the poller's thread and the main thread's turns for its readings; the bare loop only its own thread.
/// The rounds are timed from a thread of their own, so that the main thread does nothing but take the poller's
/// readings meanwhile, and each begins a moment after its reading has, so that opening the device and starting a
/// thread are left out.
class PolledBench {
public:
  PolledBench() {
    const iio_tree::Chip chip;
    root_ = iio_tree::writeTree(folder_.path(), chip, kLying);
    iio_tree::writeRawCounts(root_, chip, kLying);
    QFile enable(root_ + u"/iio:device0/buffer/enable"_s);
    enable.open(QIODevice::WriteOnly);
    enable.write("1");
    enable.close();
    QString problem;
    source_ = platform::makeIioAccelerationSource(root_, problem);
    source_->onSample = [this](const platform::AccelerationSample& sample) {
      // Counted by their times, since they come a handover at a time.
      firstSec_ = firstSec_.value_or(sample.timestamp);
      lastSec_ = sample.timestamp;
      ++roundSamples_;
    };
  }

  void run() {
    const std::vector<Round> rounds = measureRounds();
    std::vector<double> shares;
    std::vector<double> ratios;
    std::vector<double> mainRatios;
    for (const Round& round : rounds) {
      shares.push_back(100 * round.polledSec / round.polledWallSec);
      const double bareShare = round.bareSec / round.bareWallSec;
      ratios.push_back(bareShare > 0 ? round.polledSec / round.polledWallSec / bareShare : 0);
      mainRatios.push_back(bareShare > 0 ? round.mainSec / round.polledWallSec / bareShare : 0);
    }
    reportReading("polled", sampledSec_ > 0 ? samples_ / sampledSec_ : 0, median(shares));
    // As the figure is asked for, whole, without the indent of the others.
    std::cout << "polled over a bare loop of the same reads   " << std::fixed << std::setprecision(2) << median(ratios)
              << " x" << std::endl;
    const auto [lowest, highest] = std::ranges::minmax(ratios);
    std::cout << "  (the median of " << ratios.size() << " pairs of rounds, which ranged from " << lowest << " to "
              << highest << " x, " << median(mainRatios) << " x of it the main thread's turns for the readings)"
              << std::endl;
  }

private:
  std::vector<Round> measureRounds() {
    std::vector<Round> rounds;
    std::exception_ptr failure;
    QEventLoop events;
    // Blocking, so that each round begins once its reading has.
    const auto onMain = [&events](const std::function<void()>& work) {
      QMetaObject::invokeMethod(&events, work, Qt::BlockingQueuedConnection);
    };
    std::thread measurer([&] {
      try {
        for (int round = 0; round < kRounds; ++round) {
          Round& timed = rounds.emplace_back();
          const auto timePolling = [&] {
            onMain([this] { startPolling(); });
            const RoundTime polled = timeRound(kPollerName);
            timed.polledSec = polled.namedSec + polled.mainSec;
            timed.mainSec = polled.mainSec;
            timed.polledWallSec = polled.wallSec;
            onMain([this] { stopPolling(); });
          };
          const auto timeBareLoop = [&] {
            onMain([this] { bare_.emplace(root_); });
            const RoundTime bare = timeRound(kBareLoopName);
            timed.bareSec = bare.namedSec;
            timed.bareWallSec = bare.wallSec;
            onMain([this] { bare_.reset(); });
          };
          // Each first in turn, so that a load that grows or falls through the rounds weighs on both alike.
          if (round % 2 == 0) {
            timePolling();
            timeBareLoop();
          } else {
            timeBareLoop();
            timePolling();
          }
        }
      } catch (...) {
        failure = std::current_exception();
      }
      // Queued, so that it ends the loop even when it comes before the loop has begun.
      QMetaObject::invokeMethod(&events, &QEventLoop::quit, Qt::QueuedConnection);
    });
    events.exec();
    measurer.join();
    stopPolling();
    bare_.reset();
    if (failure) {
      std::rethrow_exception(failure);
    }
    return rounds;
  }

  void startPolling() {
    firstSec_.reset();
    roundSamples_ = 0;
    source_->start(kInterval);
  }

  void stopPolling() {
    source_->stop();
    if (firstSec_ && lastSec_ > *firstSec_) {
      samples_ += roundSamples_ - 1;
      sampledSec_ += lastSec_ - *firstSec_;
    }
    firstSec_.reset();
  }

  const QTemporaryDir folder_;
  QString root_;
  std::unique_ptr<platform::AccelerationSource> source_;
  std::optional<BareLoop> bare_;
  std::optional<double> firstSec_;
  double lastSec_ = 0;
  int roundSamples_ = 0;
  int samples_ = 0;
  double sampledSec_ = 0;
};

}  // namespace

void benchIio() {
  const platform::SystemRunLoop loop;
  benchBuffered();
  PolledBench().run();
}

}  // namespace velora::bench
