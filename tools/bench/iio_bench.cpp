#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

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
// Polling and the bare loop run side by side for as long as the buffer is measured, in rounds this long.
constexpr double kRoundSec = 2;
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
      beat.tv_nsec += intervalNs;
      if (beat.tv_nsec >= 1'000'000'000) {
        beat.tv_nsec -= 1'000'000'000;
        ++beat.tv_sec;
      }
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

/// What polling and the bare loop cost in one round.
struct Round {
  double polledSec = 0;
  double bareSec = 0;
  double wallSec = 0;
};

/// Whether a thread of this process is named `name`.
bool hasThread(std::string_view name) {
  return std::ranges::any_of(std::filesystem::directory_iterator("/proc/self/task"), [name](const auto& task) {
    std::string comm;
    std::ifstream(task.path() / "comm") >> comm;
    return comm == name;
  });
}

/// Times the rounds from a thread of its own, so that the main thread does nothing but take the poller's readings
/// for as long as they are measured: a round of its own, with an event loop begun and ended each time, would cost it
/// more than the readings do, and that is the measuring's cost, not polling's.
std::vector<Round> measureRounds() {
  // A thread that has another name, or none, would cost nothing, and read as a figure well inside the goal.
  for (const char* name : {kPollerName, kBareLoopName}) {
    if (!hasThread(name)) {
      throw std::runtime_error(std::string("no thread named ") + name + " is reading");
    }
  }
  std::vector<Round> rounds;
  QEventLoop events;
  std::thread measurer([&rounds, &events] {
    const auto polledCpuSec = [] { return threadsCpuSec(kPollerName) + mainThreadCpuSec(); };
    double polledBefore = polledCpuSec();
    double bareBefore = threadsCpuSec(kBareLoopName);
    auto wallBefore = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
      std::this_thread::sleep_until(wallBefore + std::chrono::duration<double>(kRoundSec));
      const double polled = polledCpuSec();
      const double bare = threadsCpuSec(kBareLoopName);
      const auto wall = std::chrono::steady_clock::now();
      rounds.push_back({.polledSec = polled - std::exchange(polledBefore, polled),
                        .bareSec = bare - std::exchange(bareBefore, bare),
                        .wallSec = std::chrono::duration<double>(wall - std::exchange(wallBefore, wall)).count()});
    }
    // Queued, so that it ends the loop even when it comes before the loop has begun.
    QMetaObject::invokeMethod(&events, &QEventLoop::quit, Qt::QueuedConnection);
  });
  events.exec();
  measurer.join();
  return rounds;
}

/// Polls, as while another program holds the buffer, beside the bare loop, at the same time, so that what else the
/// machine does weighs on both alike. Polling costs the poller's thread and the main thread's turns for its
/// readings; the bare loop only its own thread. Each figure is the median of short rounds.
void benchPolled() {
  const QTemporaryDir folder;
  const iio_tree::Chip chip;
  const QString root = iio_tree::writeTree(folder.path(), chip, kLying);
  iio_tree::writeRawCounts(root, chip, kLying);
  QFile enable(root + u"/iio:device0/buffer/enable"_s);
  enable.open(QIODevice::WriteOnly);
  enable.write("1");
  enable.close();
  QString problem;
  const auto source = platform::makeIioAccelerationSource(root, problem);
  std::optional<double> firstSec;
  double lastSec = 0;
  int samples = 0;
  source->onSample = [&](const platform::AccelerationSample& sample) {
    // Counted by their times, since they come a handover at a time.
    firstSec = firstSec.value_or(sample.timestamp);
    lastSec = sample.timestamp;
    ++samples;
  };
  source->start(kInterval);
  const BareLoop bare(root);
  waitInRealTime(1);
  std::vector<double> shares;
  std::vector<double> ratios;
  for (const Round& round : measureRounds()) {
    shares.push_back(100 * round.polledSec / round.wallSec);
    ratios.push_back(round.bareSec > 0 ? round.polledSec / round.bareSec : 0);
  }
  const double rate = lastSec > firstSec.value_or(lastSec) ? (samples - 1) / (lastSec - *firstSec) : 0;
  source->stop();
  reportReading("polled", rate, median(shares));
  // As the figure is asked for, whole, without the indent of the others.
  std::cout << "polled over a bare loop of the same reads   " << std::fixed << std::setprecision(2) << median(ratios)
            << " x" << std::endl;
  const auto [lowest, highest] = std::ranges::minmax(ratios);
  std::cout << "  (the median of " << ratios.size() << " rounds, which ranged from " << lowest << " to " << highest
            << " x)" << std::endl;
}

}  // namespace

void benchIio() {
  const platform::SystemRunLoop loop;
  benchBuffered();
  benchPolled();
}

}  // namespace velora::bench
