#include "platform/sensors/iio_poller.h"

#include <cerrno>
#include <cmath>

#include <QFile>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/run_loop.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

// Waking the main thread costs more than the three reads of a beat, so it wakes for ten samples at a time, at most a
// fifth of a second late, which the engine, going by each sample's time, does not mind.
constexpr std::size_t kReadingsPerHandover = 10;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr char kAxes[] = {'x', 'y', 'z'};

/// Waits for `sec`, or less when `stopEvent` is signalled; answers whether it was.
bool isStoppedWithin(int stopEvent, double sec) {
  const double wholeSec = std::floor(std::max(sec, 0.0));
  const timespec timeout{static_cast<time_t>(wholeSec),
                         static_cast<long>((std::max(sec, 0.0) - wholeSec) * kNanosecondsPerSecond)};
  pollfd wait{stopEvent, POLLIN, 0};
  return ppoll(&wait, 1, &timeout, nullptr) > 0;
}

}  // namespace

IioPoller::IioPoller(const IioAccelerometer& device)
    : folder_(QFile::encodeName(device.folder).toStdString()), stopEvent_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  for (std::size_t axis = 0; axis < files_.size(); ++axis) {
    files_.at(axis) = IioValueFile(device.file(u"in_accel_%1_raw"_s.arg(QChar(kAxes[axis]))));
  }
}

IioPoller::~IioPoller() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stopEvent_, &one, sizeof(one));
    thread_.join();
  }
  close(stopEvent_);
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

/// Keeps to its beat; beats that a slow read made it miss are skipped. The time of each reading stands for now, so that
/// the clock is asked once a beat.
void IioPoller::poll(double intervalSec) {
  std::vector<IioPolledCounts> readings;
  readings.reserve(kReadingsPerHandover);
  double nowSec = RunLoop::main().uptime();
  double beatSec = nowSec;
  while (!isStoppedWithin(stopEvent_, beatSec + intervalSec - nowSec)) {
    // The folder is looked for once a handover.
    readings.push_back(read(readings.size() + 1 == kReadingsPerHandover));
    nowSec = readings.back().uptimeSec;
    const bool isGone = readings.back().isGone;
    if (isGone || readings.size() == kReadingsPerHandover) {
      onCounts_(std::exchange(readings, {}));
      readings.reserve(kReadingsPerHandover);
    }
    if (isGone) {
      return;
    }
    beatSec += intervalSec;
    beatSec += std::floor(std::max(nowSec - beatSec, 0.0) / intervalSec) * intervalSec;
  }
}

}  // namespace velora::platform
