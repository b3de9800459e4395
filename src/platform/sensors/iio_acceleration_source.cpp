#include "platform/sensors/iio_acceleration_source.h"

#include <QDir>

#include <unistd.h>

#include "platform/log.h"
#include "platform/run_loop.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/sensors/iio_buffer.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/work_queue.h"

namespace velora::platform {
namespace {

constexpr double kSecondsPerNanosecond = 1e-9;
constexpr char kAxes[] = {'x', 'y', 'z'};

/// One reading of the raw counts, when polling; none where a count could not be read.
struct PolledCounts {
  std::optional<std::array<std::int64_t, 3>> raw;
  bool isGone = false;
  double uptimeSec = 0;
};

/// The raw counts' files, open for as long as the polling lasts.
class RawCountFiles {
public:
  explicit RawCountFiles(const IioAccelerometer& device) : folder_(QFile::encodeName(device.folder).toStdString()) {
    for (std::size_t axis = 0; axis < files_.size(); ++axis) {
      files_.at(axis) = IioValueFile(device.file(u"in_accel_%1_raw"_s.arg(QChar(kAxes[axis]))));
    }
  }

  /// The kernel reads the chip for each file, which may take a while on a slow bus; hence off the main thread.
  PolledCounts read() const {
    PolledCounts counts;
    std::array<std::int64_t, 3> raw{};
    for (std::size_t axis = 0; axis < files_.size(); ++axis) {
      const auto count = files_.at(axis).readInteger();
      if (!count) {
        counts.isGone = access(folder_.c_str(), F_OK) != 0;
        return counts;
      }
      raw.at(axis) = *count;
    }
    // An open file of a tree that is not the kernel's can still be read when its folder is gone.
    counts.isGone = access(folder_.c_str(), F_OK) != 0;
    if (!counts.isGone) {
      counts.raw = raw;
    }
    counts.uptimeSec = RunLoop::main().uptime();
    return counts;
  }

private:
  std::string folder_;
  std::array<IioValueFile, 3> files_;
};

class IioAccelerationSource : public AccelerationSource {
public:
  explicit IioAccelerationSource(IioAccelerometer device) : device_(std::move(device)) {}
  ~IioAccelerationSource() override { stop(); }
  IioAccelerationSource(const IioAccelerationSource&) = delete;
  IioAccelerationSource& operator=(const IioAccelerationSource&) = delete;

  void start(double intervalSec) override {
    stop();
    if (hasFailed_) {
      return;
    }
    intervalSec_ = intervalSec;
    buffer_ = IioBufferReader::open(device_, iioNodeFolder(device_.root) + u'/' + device_.name, 1 / intervalSec);
    if (buffer_) {
      startBuffered();
    } else {
      logInfo(u"The accelerometer's buffer cannot be had, so its raw counts are polled"_s);
      const auto files = std::make_shared<const RawCountFiles>(device_);
      pollTimer_.start(intervalSec, [this, files] { poll(files); });
    }
  }

  void stop() override {
    buffer_.reset();
    pollTimer_.stop();
    lifetime_.renew();
    isReading_ = false;
    nextDueSec_.reset();
    firstRecord_.reset();
  }

private:
  void startBuffered() {
    auto deliver = lifetime_.guard([this](const std::vector<IioRecord>& records) { received(records); });
    auto failed = lifetime_.guard([this](const QString& problem) { fail(problem); });
    buffer_->start(
        [deliver](std::vector<IioRecord> records) {
          RunLoop::main().post([deliver, records = std::move(records)]() mutable { deliver(records); });
        },
        [failed](const QString& problem) { RunLoop::main().post([failed, problem]() mutable { failed(problem); }); });
  }

  /// A read that stalls skips beats rather than queueing them.
  void poll(const std::shared_ptr<const RawCountFiles>& files) {
    if (std::exchange(isReading_, true)) {
      return;
    }
    reader_.compute([files] { return files->read(); }, lifetime_.guard([this](const PolledCounts& counts) {
      isReading_ = false;
      received(counts);
    }));
  }

  void received(const PolledCounts& counts) {
    if (!counts.raw) {
      fail(counts.isGone ? u"%1 is gone"_s.arg(device_.name) : u"%1 gives no raw counts"_s.arg(device_.name));
      return;
    }
    offer(counts.uptimeSec, *counts.raw);
  }

  /// Kernel times are put on the uptime's scale, so that they go on from polled ones. A record without one was read
  /// just now, after those that came with it.
  void received(const std::vector<IioRecord>& records) {
    const double now = RunLoop::main().uptime();
    const std::weak_ptr<void> life = lifetime_.watch();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const IioRecord& record = records[i];
      double sec = now - static_cast<double>(records.size() - 1 - i) * intervalSec_;
      if (record.timestampNs) {
        if (!firstRecord_) {
          firstRecord_ = {*record.timestampNs, sec};
        }
        sec = firstRecord_->second +
              static_cast<double>(*record.timestampNs - firstRecord_->first) * kSecondsPerNanosecond;
      }
      offer(sec, record.raw);
      if (life.expired()) {
        return;
      }
    }
  }

  /// Passes on samples at the interval from a device that gives more, picking the one nearest each beat.
  void offer(double sec, const std::array<std::int64_t, 3>& raw) {
    if (nextDueSec_ && sec < *nextDueSec_ - intervalSec_ / 2) {
      return;
    }
    nextDueSec_ = std::max(nextDueSec_.value_or(sec), sec) + intervalSec_;
    const auto [x, y, z] = device_.metersPerSec2(raw);
    onSample(sampleFromMetersPerSec2(sec, x, y, z));
  }

  void fail(const QString& problem) {
    stop();
    hasFailed_ = true;
    logWarning(u"The accelerometer stopped: "_s + problem);
    if (onFailure) {
      onFailure(problem);
    }
  }

  IioAccelerometer device_;
  double intervalSec_ = 0;
  std::unique_ptr<IioBufferReader> buffer_;
  Timer pollTimer_;
  WorkQueue reader_;
  bool isReading_ = false;
  bool hasFailed_ = false;
  std::optional<double> nextDueSec_;
  /// The kernel's time of the first record, and its uptime.
  std::optional<std::pair<std::int64_t, double>> firstRecord_;
  Lifetime lifetime_;
};

}  // namespace

QString iioNodeFolder(const QString& root) {
  if (QDir(root) == QDir(kKernelIioRoot.toString())) {
    return u"/dev"_s;
  }
  return QDir::cleanPath(QDir(root).absoluteFilePath(u"../dev"_s));
}

std::unique_ptr<AccelerationSource> makeIioAccelerationSource(const QString& root, QString& problem) {
  auto device = findIioAccelerometer(root, problem);
  if (!device) {
    return nullptr;
  }
  // Whether the files may be read is known without reading them, which would wait for the chip.
  for (const char axis : kAxes) {
    const QString file = device->file(u"in_accel_%1_raw"_s.arg(QChar(axis)));
    if (access(QFile::encodeName(file).constData(), R_OK) != 0) {
      problem = u"%1 may not be read by this user"_s.arg(file);
      return nullptr;
    }
  }
  logInfo(u"The accelerometer is %1"_s.arg(device->folder));
  return std::make_unique<IioAccelerationSource>(std::move(*device));
}

}  // namespace velora::platform
