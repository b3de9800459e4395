#include "platform/sensors/iio_poller.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <QFile>

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/run_loop.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr char kAxes[] = {'x', 'y', 'z'};
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

timespec later(timespec time, std::int64_t ns) {
  const std::int64_t sum = time.tv_nsec + ns;
  time.tv_sec += static_cast<time_t>(sum / kNanosecondsPerSecond);
  time.tv_nsec = static_cast<long>(sum % kNanosecondsPerSecond);
  return time;
}

std::int64_t nanosecondsFrom(const timespec& from, const timespec& to) {
  return (static_cast<std::int64_t>(to.tv_sec) - from.tv_sec) * kNanosecondsPerSecond + (to.tv_nsec - from.tv_nsec);
}

/// Waits until `deadline` on the monotonic clock, in one call, the least that a beat's wait can cost. A futex's wait,
/// which a stop could cut short, costs the poller about a sixth more than this, so a stop waits for the beat instead.
void sleepUntil(const timespec& deadline) {
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

IioPoller::IioPoller(const IioAccelerometer& device) : folder_(QFile::encodeName(device.folder).toStdString()) {
  for (std::size_t axis = 0; axis < files_.size(); ++axis) {
    files_.at(axis) = IioValueFile(device.file(u"in_accel_%1_raw"_s.arg(QChar(kAxes[axis]))));
  }
}

IioPoller::~IioPoller() {
  if (thread_.joinable()) {
    isStopped_ = true;
    thread_.join();
  }
}

IioPolledCounts IioPoller::read(bool looksForFolder) const {
  IioPolledCounts counts = readCounts(looksForFolder);
  counts.uptimeSec = RunLoop::main().uptime();
  return counts;
}

IioPolledCounts IioPoller::readCounts(bool looksForFolder) const {
  IioPolledCounts counts;
  std::array<std::int64_t, 3> raw{};
  for (std::size_t axis = 0; axis < files_.size(); ++axis) {
    const auto count = files_.at(axis).readInteger(&counts.error);
    if (!count) {
      counts.isGone = access(folder_.c_str(), F_OK) != 0;
      return counts;
    }
    raw.at(axis) = *count;
  }
  // An open file of a tree that is not the kernel's can still be read when its folder is gone.
  counts.isGone = looksForFolder && access(folder_.c_str(), F_OK) != 0;
  if (!counts.isGone) {
    counts.raw = raw;
  }
  return counts;
}

QString iioPollingProblem(int error) {
  // A driver refuses its raw counts while its buffer is enabled, which a sensor daemon does.
  if (error == EBUSY) {
    return u"another program is using it"_s;
  }
  return u"it gives no readings"_s;
}

QString iioPollingFailure(const QString& device, int error) {
  if (error == 0) {
    return u"%1 gives raw counts that hold no integer"_s.arg(device);
  }
  return u"%1 refuses its raw counts: %2"_s.arg(device, QString::fromLocal8Bit(std::strerror(error)));
}

void IioPoller::start(double intervalSec, std::function<void(std::vector<IioPolledCounts>)> onCounts) {
  onCounts_ = std::move(onCounts);
  thread_ = std::thread([this, intervalSec] { poll(intervalSec); });
}

/// Keeps to its beat on the monotonic clock as a deadline, so that each beat costs the three reads and one wait, after
/// which it looks whether it was stopped; beats that a slow read made it miss are skipped.
void IioPoller::poll(double intervalSec) {
  // So that a look at the process's threads, as in top, tells what it costs.
  pthread_setname_np(pthread_self(), "iio-poller");
  const auto intervalNs =
      static_cast<std::int64_t>(std::llround(intervalSec * static_cast<double>(kNanosecondsPerSecond)));
  std::vector<IioPolledCounts> readings;
  readings.reserve(kReadingsPerHandover);
  // The run loop's uptime goes at the monotonic clock's pace, so the one look at that clock that a beat needs to find
  // the beats it missed dates its counts too: under load the clock's code and data are out of the cache, and each
  // further look costs the poller a few percent. The uptime is put between two looks, since the thread may be
  // preempted between them, and would date every count of its life that much late.
  timespec before{};
  clock_gettime(CLOCK_MONOTONIC, &before);
  const double uptimeAtStartSec = RunLoop::main().uptime();
  timespec beat{};
  clock_gettime(CLOCK_MONOTONIC, &beat);
  const timespec start = later(before, nanosecondsFrom(before, beat) / 2);
  beat = later(beat, intervalNs);
  while (true) {
    sleepUntil(beat);
    if (isStopped_) {
      return;
    }
    // The folder is looked for once a handover.
    IioPolledCounts& counts = readings.emplace_back(readCounts(readings.size() + 1 == kReadingsPerHandover));
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    counts.uptimeSec = uptimeAtStartSec +
                       static_cast<double>(nanosecondsFrom(start, now)) / static_cast<double>(kNanosecondsPerSecond);
    const bool isGone = counts.isGone;
    if (isGone || readings.size() == kReadingsPerHandover) {
      onCounts_(std::exchange(readings, {}));
      readings.reserve(kReadingsPerHandover);
      // A handover that ran past the next beat skips it, as a slow read does.
      clock_gettime(CLOCK_MONOTONIC, &now);
    }
    if (isGone) {
      return;
    }
    beat = later(beat, intervalNs);
    if (const std::int64_t lateNs = nanosecondsFrom(beat, now); lateNs > 0) {
      beat = later(beat, lateNs / intervalNs * intervalNs);
    }
  }
}

}  // namespace velora::platform
