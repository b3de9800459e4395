#include "platform/sensors/iio_acceleration_source.h"

#include <QDir>
#include <QSet>

#include <unistd.h>

#include "platform/folders.h"
#include "platform/log.h"
#include "platform/run_loop.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/sensors/iio_buffer.h"
#include "platform/sensors/iio_poller.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/work_queue.h"

namespace velora::platform {
namespace {

constexpr double kSecondsPerNanosecond = 1e-9;
// Longer than any pause between records that the buffer gathers, even of a main thread that is busy for a moment.
constexpr std::int64_t kLeapNs = 5'000'000'000;
// Records without a time that the device's rate would date this long before they came followed a gap, as of records
// lost, and are dated afresh by when they came.
constexpr double kUntimedSlackSec = 0.5;
// A driver may refuse its counts for a moment, as while a sensor daemon starts; one that refuses for longer is held.
constexpr double kRefusingSec = 2;
constexpr char kAxes[] = {'x', 'y', 'z'};

class IioAccelerationSource : public AccelerationSource {
public:
  explicit IioAccelerationSource(IioAccelerometer device) : device_(std::move(device)) {}
  ~IioAccelerationSource() override {
    // Leaving, the settings are put back at once, since the queue drops what it has not begun.
    buffer_.reset();
    stop();
  }
  IioAccelerationSource(const IioAccelerationSource&) = delete;
  IioAccelerationSource& operator=(const IioAccelerationSource&) = delete;

  /// Enabling the buffer may wait for the chip to wake, and so may putting it back, so both happen where the reading
  /// does, off the main thread, in order: a buffer that a start enabled is put back before the next start looks.
  void start(double intervalSec) override {
    stop();
    if (hasFailed_) {
      return;
    }
    intervalSec_ = intervalSec;
    opening_ = std::make_shared<std::shared_ptr<IioBufferReader>>();
    const Folders* folders = Folders::sharedOrNull();
    reader_.run([opening = opening_, device = device_, node = iioNodeFolder(device_.root) + u'/' + device_.name,
                 note = folders ? folders->library(u"iio-buffer"_s) : QString(),
                 rateHz = 1 / intervalSec] { *opening = IioBufferReader::open(device, node, rateHz, note); },
                lifetime_.guard([this] { begin(std::exchange(*std::exchange(opening_, nullptr), nullptr)); }));
  }

  /// Until the buffer is had or not, the longer of the two.
  double handoverSec() const override {
    const double buffered = IioBufferReader::kRecordsPerWake * (buffer_ ? recordPeriodSec_ : intervalSec_);
    const double polled = static_cast<double>(IioPoller::kReadingsPerHandover) * intervalSec_;
    return buffer_ ? buffered : poller_ ? polled : std::max(buffered, polled);
  }

  void stop() override {
    if (auto opening = std::exchange(opening_, nullptr)) {
      reader_.run([opening] { opening->reset(); });
    }
    if (buffer_) {
      buffer_->stopReading();
      // Put back when the job runs, not whenever the queue lets go of it.
      reader_.run([buffer = std::exchange(buffer_, nullptr)]() mutable { buffer.reset(); });
    }
    poller_.reset();
    pollTimer_.stop();
    lifetime_.renew();
    isReading_ = false;
    nextDueSec_.reset();
    lastUntimedSec_.reset();
    firstRecord_.reset();
    refusingSinceSec_.reset();
  }

private:
  void begin(std::shared_ptr<IioBufferReader> buffer) {
    buffer_ = std::move(buffer);
    if (buffer_) {
      startBuffered();
    } else {
      logInfo(u"The accelerometer's buffer cannot be had, so its raw counts are polled"_s);
      startPolling();
    }
  }

  void startBuffered() {
    recordPeriodSec_ = buffer_->rateHz() ? 1 / *buffer_->rateHz() : intervalSec_;
    auto deliver = lifetime_.guard([this](const std::vector<IioRecord>& records) { received(records); });
    auto failed = lifetime_.guard([this](const QString& problem) { fail(problem); });
    buffer_->start(
        [deliver](std::vector<IioRecord> records) {
          RunLoop::main().post([deliver, records = std::move(records)]() mutable { deliver(records); });
        },
        [failed](const QString& problem) { RunLoop::main().post([failed, problem]() mutable { failed(problem); }); });
  }

  /// On the wall clock a thread of the poller's own keeps the beat. The virtual clock's beat is a timer's, and the
  /// reads go to a work queue, which runs them on a later turn, so that a test goes the same way every time.
  void startPolling() {
    poller_ = std::make_shared<IioPoller>(device_);
    if (RunLoop::main().isVirtual()) {
      pollTimer_.start(intervalSec_, [this, poller = poller_] { poll(poller); });
      return;
    }
    auto deliver = lifetime_.guard([this](const std::vector<IioPolledCounts>& readings) { received(readings); });
    poller_->start(intervalSec_, [deliver](std::vector<IioPolledCounts> readings) {
      RunLoop::main().post([deliver, readings = std::move(readings)]() mutable { deliver(readings); });
    });
  }

  /// A read that stalls skips beats rather than queueing them.
  void poll(const std::shared_ptr<const IioPoller>& poller) {
    if (std::exchange(isReading_, true)) {
      return;
    }
    reader_.compute([poller] { return poller->read(); }, lifetime_.guard([this](const IioPolledCounts& counts) {
      isReading_ = false;
      received(std::vector{counts});
    }));
  }

  /// Beats whose counts could not be read are skipped, until the device is gone or has refused them for a while.
  void received(const std::vector<IioPolledCounts>& readings) {
    const std::weak_ptr<void> life = lifetime_.watch();
    for (const IioPolledCounts& counts : readings) {
      if (counts.isGone) {
        fail(u"%1 is gone"_s.arg(device_.name));
        return;
      }
      if (!counts.raw) {
        refusingSinceSec_ = refusingSinceSec_.value_or(counts.uptimeSec);
        if (counts.uptimeSec - *refusingSinceSec_ >= kRefusingSec) {
          fail(iioPollingProblem(device_.name, counts.error));
          return;
        }
        continue;
      }
      refusingSinceSec_.reset();
      offer(counts.uptimeSec, *counts.raw);
      if (life.expired()) {
        return;
      }
    }
  }

  /// Kernel times are put on the uptime's scale, so that they go on from polled ones. The kernel dates records by the
  /// wall clock unless told otherwise, so a time that goes back, or leaps ahead, is the clock being set, and starts the
  /// scale afresh. Records without a time follow each other at the device's rate; none was taken later than its
  /// place before the last of its read, which came just now, and one that the rate would date far earlier, as after
  /// records were lost, starts afresh there.
  void received(const std::vector<IioRecord>& records) {
    const double now = RunLoop::main().uptime();
    const std::weak_ptr<void> life = lifetime_.watch();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const IioRecord& record = records[i];
      const double latestSec = now - static_cast<double>(records.size() - 1 - i) * recordPeriodSec_;
      double sec = latestSec;
      if (lastUntimedSec_ && latestSec - (*lastUntimedSec_ + recordPeriodSec_) < kUntimedSlackSec) {
        sec = std::min(latestSec, *lastUntimedSec_ + recordPeriodSec_);
      }
      if (!record.timestampNs) {
        lastUntimedSec_ = sec;
      }
      if (const auto ns = record.timestampNs) {
        if (!firstRecord_ || *ns < lastRecordNs_ || *ns - lastRecordNs_ > kLeapNs) {
          firstRecord_ = {*ns, sec};
        }
        lastRecordNs_ = *ns;
        sec = firstRecord_->second + static_cast<double>(*ns - firstRecord_->first) * kSecondsPerNanosecond;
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

  /// A later start tries again, unless the device is gone. Each problem is told once, since a driver that another
  /// program keeps busy refuses again at every run.
  void fail(const QString& problem) {
    stop();
    hasFailed_ = !QFileInfo::exists(device_.folder);
    logWarning(u"The accelerometer stopped: "_s + problem);
    if (onFailure && !toldProblems_.contains(problem)) {
      toldProblems_.insert(problem);
      onFailure(problem);
    }
  }

  IioAccelerometer device_;
  double intervalSec_ = 0;
  /// Where the reader's queue leaves the buffer that it is enabling for the main thread.
  std::shared_ptr<std::shared_ptr<IioBufferReader>> opening_;
  std::shared_ptr<IioBufferReader> buffer_;
  std::shared_ptr<IioPoller> poller_;
  Timer pollTimer_;
  WorkQueue reader_;
  bool isReading_ = false;
  bool hasFailed_ = false;
  QSet<QString> toldProblems_;
  /// The uptime of the first of the readings that have failed in a row.
  std::optional<double> refusingSinceSec_;
  std::optional<double> nextDueSec_;
  /// Between records, the device's period; and the time given to the last record that came without one.
  double recordPeriodSec_ = 0;
  std::optional<double> lastUntimedSec_;
  /// The kernel's time of the first record, and its uptime.
  std::optional<std::pair<std::int64_t, double>> firstRecord_;
  std::int64_t lastRecordNs_ = 0;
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
