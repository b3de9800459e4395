#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <QTemporaryDir>

#include <fcntl.h>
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
      samples.push_back({static_cast<double>(i) / kDeviceHz, 0.1, -0.2, -0.97});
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

/// Without the cost of the device's stand-in, which the kernel bears on a phone. Answers the share of one core.
double reportReading(const char* how, int samples, const Timing& timing, double deviceCpuSec) {
  const double share = 100 * (timing.cpuSec - deviceCpuSec) / timing.wallSec;
  report(std::string(how) + ", samples a second", samples / timing.wallSec, "Hz");
  report(std::string(how) + ", share of one core", share, "%", "under 0.5");
  return share;
}

/// The least that polling can cost: the same three reads and one wait at the same rate, and nothing else. Answers
/// the share of one core that the process took meanwhile, measured as the reader's is.
double bareLoopShare(const QString& root) {
  std::array<int, 3> files{};
  for (std::size_t axis = 0; axis < files.size(); ++axis) {
    const QString path = root + u"/iio:device0/in_accel_%1_raw"_s.arg(QChar("xyz"[axis]));
    files.at(axis) = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  }
  std::atomic<bool> isStopped = false;
  std::atomic<long> sum = 0;
  std::thread loop([&] {
    timespec beat{};
    clock_gettime(CLOCK_MONOTONIC, &beat);
    const long intervalNs = std::lround(kInterval * 1e9);
    while (!isStopped) {
      for (const int file : files) {
        std::array<char, 64> text{};
        if (pread(file, text.data(), text.size() - 1, 0) > 0) {
          sum += std::strtol(text.data(), nullptr, 10);
        }
      }
      beat.tv_nsec += intervalNs;
      if (beat.tv_nsec >= 1'000'000'000) {
        beat.tv_nsec -= 1'000'000'000;
        ++beat.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &beat, nullptr);
    }
  });
  waitInRealTime(1);
  const Timing timing = measure([&] { waitInRealTime(kMeasuredSec); });
  isStopped = true;
  loop.join();
  for (const int file : files) {
    close(file);
  }
  return 100 * timing.cpuSec / timing.wallSec;
}

}  // namespace

void benchIio() {
  const platform::SystemRunLoop loop;
  for (const bool isBuffered : {true, false}) {
    const QTemporaryDir folder;
    const iio_tree::Chip chip;
    const QString root = iio_tree::writeTree(folder.path(), chip, {0, 0.1, -0.2, -0.97});
    if (!isBuffered) {
      // As when another program holds the buffer.
      iio_tree::writeRawCounts(root, chip, {0, 0.1, -0.2, -0.97});
      QFile enable(root + u"/iio:device0/buffer/enable"_s);
      enable.open(QIODevice::WriteOnly);
      enable.write("1");
    }
    QString problem;
    const auto source = platform::makeIioAccelerationSource(root, problem);
    int samples = 0;
    source->onSample = [&](const platform::AccelerationSample&) { ++samples; };
    source->start(kInterval);
    std::optional<Device> device;
    if (isBuffered) {
      device.emplace(root, chip);
    }
    waitInRealTime(1);
    samples = 0;
    const double deviceCpuBefore = device ? device->cpuSec() : 0;
    const Timing timing = measure([&] { waitInRealTime(kMeasuredSec); });
    const double deviceCpuSec = device ? device->cpuSec() - deviceCpuBefore : 0;
    const int measured = samples;
    device.reset();
    source->stop();
    const double share =
        reportReading(isBuffered ? "buffered through a FIFO" : "polled", measured, timing, deviceCpuSec);
    if (!isBuffered) {
      report("polled over a bare loop of the same reads", share / bareLoopShare(root), "x", "at most 1.3");
    }
  }
}

}  // namespace velora::bench
