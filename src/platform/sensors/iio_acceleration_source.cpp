#include "platform/sensors/iio_acceleration_source.h"

#include <QDir>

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
// Records come a tenth of a second apart. The kernel never wakes the reader of a device that it has taken away, nor
// does a driver whose records stop, so a buffer that has given nothing for this long is looked into.
constexpr double kStallSec = 2;
// How often a device that the kernel took away is looked for while it is wanted; a look lists one folder.
constexpr double kReturnLookSec = 1;
// A device that is there but refuses its counts, as while another program reads its buffer, may let go of them at
// any time. They are looked at once a second for as long as it refuses, which costs a wake-up and up to three reads,
// a fiftieth of polling them, so that the run counts again within a second of its letting go, however long it held
// on. Opening the device polls it for a couple of seconds where the buffer cannot be had, so it is opened again when
// the counts read, and otherwise only every ten seconds, and only while nobody holds its buffer, which might serve
// then though the counts do not. A buffer that was free when it was last tried and could not be had all the same, or
// that gave no record once enabled, is not tried again until another program has held it, which may have set up what
// it lacked, or the next run begins: counts that read again are polled meanwhile.
constexpr double kRefusalLookSec = 1;
constexpr double kRetrySec = 10;
constexpr char kAxes[] = {'x', 'y', 'z'};

/// Whether this user may read the device's raw counts, which is known without reading them, as that waits for the chip.
QString readProblem(const IioAccelerometer& device) {
  for (const char axis : kAxes) {
    const QString file = device.file(u"in_accel_%1_raw"_s.arg(QChar(axis)));
    if (access(QFile::encodeName(file).constData(), R_OK) != 0) {
      return u"%1 may not be read by this user"_s.arg(file);
    }
  }
  return {};
}

/// Whether the device is still at its folder: the kernel may give its number to another device once it has gone.
bool isThere(const IioAccelerometer& device) {
  return QFileInfo::exists(device.file(u"in_accel_x_raw"_s));
}

/// What the runner is told of a device that went: the kernel's name of it is left to the log.
QString goneText() {
  return u"it was disconnected"_s;
}

/// Why a buffer gave no records for a while.
enum class Stall { Gone, TurnedOff, Silent, Refusing };

/// What a look at a device that refused its counts found: that they read again, that it is gone, that it still
/// refuses and its buffer is free to be tried, that it still refuses, or that it still refuses and its buffer is not
/// free, as while another program holds it.
enum class Look { Read, Gone, Free, Refusing, Held };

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

  /// Each start opens the device afresh, whatever stopped it before, and finds it again where the kernel took it away
  /// and gave it back under another number.
  void start(double intervalSec) override {
    halt();
    isWanted_ = true;
    intervalSec_ = intervalSec;
    lastFailure_.clear();
    open();
  }

  /// A buffer that could not be had, or that stalled, may be had now, and polling costs more: each run tries it again.
  void runBegins() override {
    if (isWanted_ && poller_) {
      halt();
      open();
    }
  }

  /// The longer of the buffer's and the poller's, since a buffer that stalls gives way to polling while a listener
  /// waits. The buffer's records come at the device's rate, which is the interval's or faster.
  double handoverSec() const override {
    return std::max(IioBufferReader::kRecordsPerWake, static_cast<int>(IioPoller::kReadingsPerHandover)) * intervalSec_;
  }

  void stop() override {
    isWanted_ = false;
    halt();
  }

private:
  /// Enabling the buffer may wait for the chip to wake, and so may putting it back, so both happen where the reading
  /// does, off the main thread, in order: a buffer that a start enabled is put back before the next start looks.
  void open() {
    if (!isThere(device_)) {
      QString problem;
      auto found = findIioAccelerometer(device_.root, problem);
      if (!found || !readProblem(*found).isEmpty()) {
        // On a later turn, since a start never calls back.
        RunLoop::main().post(lifetime_.guard([this] { fail(goneText(), u"%1 is gone"_s.arg(device_.name)); }));
        return;
      }
      logInfo(u"The accelerometer is now %1"_s.arg(found->folder));
      device_ = std::move(*found);
    }
    openedSec_ = RunLoop::main().uptime();
    opening_ = std::make_shared<Opening>();
    const Folders* folders = Folders::sharedOrNull();
    reader_.run(
        [opening = opening_, device = device_, node = iioNodeFolder(device_.root) + u'/' + device_.name,
         note = folders ? folders->library(u"iio-buffer"_s) : QString(), rateHz = 1 / intervalSec_] {
          opening->buffer = IioBufferReader::open(device, node, rateHz, note, &opening->problem);
          // Put back by now, a buffer that another program does not hold could not be had for reasons of its own.
          opening->isRefused = !opening->buffer && IioBufferReader::isFree(device);
        },
        lifetime_.guard([this] {
          const auto opening = std::exchange(opening_, nullptr);
          isBufferRefused_ = opening->isRefused;
          begin(std::exchange(opening->buffer, nullptr), opening->problem);
        }));
  }

  /// Ends the reading, and leaves the buffer to be put back.
  void halt() {
    if (auto opening = std::exchange(opening_, nullptr)) {
      reader_.run([opening] { opening->buffer.reset(); });
    }
    dropBuffer();
    poller_.reset();
    pollTimer_.stop();
    stallWatch_.stop();
    returnWatch_.stop();
    lifetime_.renew();
    isReading_ = false;
    nextDueSec_.reset();
    lastUntimedSec_.reset();
    firstRecord_.reset();
    refusingSinceSec_.reset();
  }

  void dropBuffer() {
    if (buffer_) {
      buffer_->stopReading();
      // Put back when the job runs, not whenever the queue lets go of it.
      reader_.run([buffer = std::exchange(buffer_, nullptr)]() mutable { buffer.reset(); });
    }
  }

  /// Why the buffer cannot be had is logged once until it gives records, however often it is tried meanwhile.
  void begin(std::shared_ptr<IioBufferReader> buffer, const QString& problem) {
    buffer_ = std::move(buffer);
    if (buffer_) {
      startBuffered();
    } else {
      if (std::exchange(bufferProblem_, problem) != problem) {
        logInfo(u"The accelerometer's buffer cannot be had (%1), so its raw counts are polled"_s.arg(problem));
      }
      startPolling();
    }
  }

  void startBuffered() {
    recordPeriodSec_ = buffer_->rateHz() ? 1 / *buffer_->rateHz() : intervalSec_;
    hasRecords_ = false;
    auto deliver = lifetime_.guard([this](const std::vector<IioRecord>& records) { received(records); });
    auto failed = lifetime_.guard([this](const QString& problem) { fail(goneText(), problem); });
    buffer_->start(
        [deliver](std::vector<IioRecord> records) {
          RunLoop::main().post([deliver, records = std::move(records)]() mutable { deliver(records); });
        },
        [failed](const QString& problem) { RunLoop::main().post([failed, problem]() mutable { failed(problem); }); });
    stallWatch_.startOnce(kStallSec, [this] { lookIntoStall(); });
  }

  /// The files are read where the reading is, as the raw counts wait for the chip.
  void lookIntoStall() {
    reader_.compute(
        [device = device_, enable = buffer_->enableFile()] {
          if (!QFileInfo::exists(device.folder)) {
            return Stall::Gone;
          }
          if (readIioAttribute(enable) != "1") {
            return Stall::TurnedOff;
          }
          const IioPolledCounts counts = IioPoller(device).read();
          return counts.isGone ? Stall::Gone : counts.raw ? Stall::Silent : Stall::Refusing;
        },
        lifetime_.guard([this](Stall stall) { stalled(stall); }));
  }

  /// A device that the kernel took away has failed. Otherwise its raw counts are polled, and those that are refused
  /// for long fail in turn, as a driver refuses them while another program reads its buffer. A buffer that gave records
  /// before it stalled may give them again once enabled anew, as a driver whose trigger missed a beat; one that gave
  /// none, unless another program turned it off, serves no better than one that cannot be had.
  void stalled(Stall stall) {
    if (stall == Stall::Gone) {
      fail(goneText(), u"%1 is gone"_s.arg(device_.name));
      return;
    }
    isBufferRefused_ = !hasRecords_ && stall != Stall::TurnedOff;
    const QString why = stall == Stall::TurnedOff ? u"was turned off"_s
                        : stall == Stall::Silent  ? u"gives no records"_s
                                                  : u"gives no records, and the raw counts are refused"_s;
    if (std::exchange(bufferProblem_, why) != why) {
      logWarning(u"The accelerometer's buffer %1, so its raw counts are polled"_s.arg(why));
    }
    dropBuffer();
    startPolling();
  }

  /// On the wall clock a thread of the poller's own keeps the beat, as on a phone, where the main thread may be busy
  /// drawing. The virtual clock's beat is a timer's, and the reads go to a work queue, which runs them on a later turn,
  /// so that a test goes the same way every time.
  void startPolling() {
    poller_ = std::make_shared<IioPoller>(device_);
    if (!RunLoop::main().keepsRealTime()) {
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
        fail(goneText(), u"%1 is gone"_s.arg(device_.name));
        return;
      }
      if (!counts.raw) {
        refusingSinceSec_ = refusingSinceSec_.value_or(counts.uptimeSec);
        if (counts.uptimeSec - *refusingSinceSec_ >= kRefusingSec) {
          fail(iioPollingProblem(counts.error), iioPollingFailure(device_.name, counts.error));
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
    stallWatch_.setFireDate(Date::now() + kStallSec);
    if (!records.empty()) {
      hasRecords_ = true;
      bufferProblem_.clear();
    }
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
    if (!lastFailure_.isEmpty()) {
      lastFailure_.clear();
    }
    const auto [x, y, z] = device_.metersPerSec2(raw);
    onSample(sampleFromMetersPerSec2(sec, x, y, z));
  }

  /// Each stop is told, in the runner's words `told`; what the runner hears of it is for the service to choose. The log
  /// has `logged`, which names the device. While the source is started, a device that the kernel took away is looked
  /// for, and opened again when it comes back, and one that refused is tried again, so that the run counts its steps
  /// again soon after another program lets go of it.
  void fail(const QString& told, const QString& logged) {
    halt();
    // Tried again within a start, a device mostly fails again for the same reason.
    if (std::exchange(lastFailure_, logged) != logged) {
      logWarning(u"The accelerometer stopped: "_s + logged);
    }
    if (isWanted_ && !isThere(device_)) {
      returnWatch_.start(kReturnLookSec, [this] { lookForReturn(); });
    } else if (isWanted_) {
      lookAtRefusal();
    }
    if (onFailure) {
      onFailure(told);
    }
  }

  /// The counts are looked at where they are read, off the main thread, as they wait for the chip. Gone, the device is
  /// opened again to be looked for. Whether another program holds a buffer that could not be had is read too, from a
  /// file that the driver keeps without waking the chip. Counts that read again are polled where the buffer is not to
  /// be tried, as enabling one that gives nothing would leave the run without samples until it is seen to stall.
  void lookAtRefusal() {
    returnWatch_.startOnce(kRefusalLookSec, [this] {
      const bool isRetryDue = RunLoop::main().uptime() - openedSec_ >= kRetrySec;
      reader_.compute(
          [device = device_, isRetryDue, isRefused = isBufferRefused_] {
            const IioPolledCounts counts = IioPoller(device).read();
            if (counts.raw || counts.isGone) {
              return counts.raw ? Look::Read : Look::Gone;
            }
            if (!isRetryDue && !isRefused) {
              return Look::Refusing;
            }
            if (!IioBufferReader::isFree(device)) {
              return Look::Held;
            }
            return isRefused ? Look::Refusing : Look::Free;
          },
          lifetime_.guard([this](Look look) { looked(look); }));
    });
  }

  /// Counts that read again, a device that went and a buffer that may serve open the device again, unless the buffer
  /// is not to be tried; otherwise the counts are looked at again a second later.
  void looked(Look look) {
    if (look == Look::Read && isBufferRefused_) {
      halt();
      startPolling();
    } else if (look == Look::Read || look == Look::Gone || look == Look::Free) {
      halt();
      open();
    } else {
      if (look == Look::Held) {
        isBufferRefused_ = false;
      }
      lookAtRefusal();
    }
  }

  void lookForReturn() {
    QString problem;
    if (auto found = findIioAccelerometer(device_.root, problem); found && readProblem(*found).isEmpty()) {
      logInfo(u"The accelerometer is back, at %1"_s.arg(found->folder));
      device_ = std::move(*found);
      halt();
      open();
    }
  }

  /// Where the reader's queue leaves the buffer that it is enabling for the main thread, or why there is none.
  struct Opening {
    std::shared_ptr<IioBufferReader> buffer;
    QString problem;
    bool isRefused = false;
  };

  IioAccelerometer device_;
  double intervalSec_ = 0;
  std::shared_ptr<Opening> opening_;
  std::shared_ptr<IioBufferReader> buffer_;
  std::shared_ptr<IioPoller> poller_;
  Timer pollTimer_;
  Timer stallWatch_;
  Timer returnWatch_;
  WorkQueue reader_{1, WorkQueue::AtRealPace::OffMainThread};
  bool isWanted_ = false;
  bool isReading_ = false;
  /// Why the device last stopped in this start, as the log has it, until it gives a sample again.
  QString lastFailure_;
  /// The uptime at which the device was last opened.
  double openedSec_ = 0;
  /// Why the buffer could not be had, or gave way to polling, when it was last tried, until it gives records.
  QString bufferProblem_;
  /// Whether the buffer was free when it was last tried and could not be had all the same, or gave no record once
  /// enabled, until another program is seen to hold it: trying it again costs a couple of seconds' polling, and each
  /// run's start tries it anyway.
  bool isBufferRefused_ = false;
  /// Whether the buffer has given records since it was last enabled.
  bool hasRecords_ = false;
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
  if (problem = readProblem(*device); !problem.isEmpty()) {
    return nullptr;
  }
  logInfo(u"The accelerometer is %1"_s.arg(device->folder));
  return std::make_unique<IioAccelerationSource>(std::move(*device));
}

}  // namespace velora::platform
