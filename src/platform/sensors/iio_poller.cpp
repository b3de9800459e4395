#include "platform/sensors/iio_poller.h"

#include <cerrno>
#include <climits>
#include <cmath>

#include <QFile>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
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

/// Waits until `deadline` on the monotonic clock, or less once `word` is set; answers whether it was. A futex's wait
/// is a single call, as a sleep's is, where a poll of a file or a condition's wait costs more each beat.
bool isSetBefore(const std::atomic<std::uint32_t>& word, const timespec& deadline) {
  while (word.load() == 0) {
    if (syscall(SYS_futex, &word, FUTEX_WAIT_BITSET_PRIVATE, 0, &deadline, nullptr, FUTEX_BITSET_MATCH_ANY) != 0 &&
        errno == ETIMEDOUT) {
      return word.load() != 0;
    }
  }
  return true;
}

}  // namespace

IioPoller::IioPoller(const IioAccelerometer& device) : folder_(QFile::encodeName(device.folder).toStdString()) {
  for (std::size_t axis = 0; axis < files_.size(); ++axis) {
    files_.at(axis) = IioValueFile(device.file(u"in_accel_%1_raw"_s.arg(QChar(kAxes[axis]))));
  }
}

IioPoller::~IioPoller() {
  if (thread_.joinable()) {
    isStopped_ = 1;
    syscall(SYS_futex, &isStopped_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    thread_.join();
  }
}

IioPolledCounts IioPoller::read(bool looksForFolder) const {
  IioPolledCounts counts;
  std::array<std::int64_t, 3> raw{};
  for (std::size_t axis = 0; axis < files_.size(); ++axis) {
    const auto count = files_.at(axis).readInteger(&counts.error);
    if (!count) {
      counts.isGone = access(folder_.c_str(), F_OK) != 0;
      counts.uptimeSec = RunLoop::main().uptime();
      return counts;
    }
    raw.at(axis) = *count;
  }
  // An open file of a tree that is not the kernel's can still be read when its folder is gone.
  counts.isGone = looksForFolder && access(folder_.c_str(), F_OK) != 0;
  if (!counts.isGone) {
    counts.raw = raw;
  }
  counts.uptimeSec = RunLoop::main().uptime();
  return counts;
}

QString iioPollingProblem(const QString& device, int error) {
  // A driver refuses its raw counts while its buffer is enabled, which a sensor daemon does.
  if (error == EBUSY) {
    return u"another program is using it"_s;
  }
  return u"%1 gives no raw counts"_s.arg(device);
}

void IioPoller::start(double intervalSec, std::function<void(std::vector<IioPolledCounts>)> onCounts) {
  onCounts_ = std::move(onCounts);
  thread_ = std::thread([this, intervalSec] { poll(intervalSec); });
}

/// Keeps to its beat on the monotonic clock as a deadline, so that each beat costs the three reads and one wait, which
/// a stop cuts short at once; beats that a slow read made it miss are skipped.
void IioPoller::poll(double intervalSec) {
  // So that a look at the process's threads, as in top, tells what it costs.
  pthread_setname_np(pthread_self(), "iio-poller");
  const auto intervalNs =
      static_cast<std::int64_t>(std::llround(intervalSec * static_cast<double>(kNanosecondsPerSecond)));
  std::vector<IioPolledCounts> readings;
  readings.reserve(kReadingsPerHandover);
  timespec beat{};
  clock_gettime(CLOCK_MONOTONIC, &beat);
  beat = later(beat, intervalNs);
  while (!isSetBefore(isStopped_, beat)) {
    // The folder is looked for once a handover.
    readings.push_back(read(readings.size() + 1 == kReadingsPerHandover));
    const bool isGone = readings.back().isGone;
    if (isGone || readings.size() == kReadingsPerHandover) {
      onCounts_(std::exchange(readings, {}));
      readings.reserve(kReadingsPerHandover);
    }
    if (isGone) {
      return;
    }
    beat = later(beat, intervalNs);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const std::int64_t lateNs = nanosecondsFrom(beat, now); lateNs > 0) {
      beat = later(beat, lateNs / intervalNs * intervalNs);
    }
  }
}

}  // namespace velora::platform
