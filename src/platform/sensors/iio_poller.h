#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sensors/iio_accelerometer.h"
#include "platform/sensors/iio_attributes.h"

namespace velora::platform {

/// One reading of the raw counts; none where a count could not be read.
struct IioPolledCounts {
  std::optional<std::array<std::int64_t, 3>> raw;
  bool isGone = false;
  /// Why a count could not be read: the errno of its read, or 0 for one that was read and holds no integer.
  int error = 0;
  double uptimeSec = 0;
};

/// In a runner's words, why the accelerometer gave no counts for a while, by the `error` of the last reading: the
/// kernel's name of the device tells a runner nothing.
QString iioPollingProblem(int error);
/// The same for the log, which names the device and what its driver answered.
QString iioPollingFailure(const QString& device, int error);

/// Polls the accelerometer's raw counts, with their files open for as long as it lives.
class IioPoller {
public:
  /// Waking the main thread costs more than the three reads and the wait of a beat, so it wakes for half a second's
  /// samples at a time, which the engine, going by each sample's time, and the run screen, a second apart, do not mind.
  static constexpr std::size_t kReadingsPerHandover = 25;

  explicit IioPoller(const IioAccelerometer& device);
  ~IioPoller();
  IioPoller(const IioPoller&) = delete;
  IioPoller& operator=(const IioPoller&) = delete;

  /// Dated by the run loop's uptime. The kernel reads the chip for each file, which may take a while on a slow bus, so
  /// this is for another thread than the main one. A reading that fails looks whether the device is gone, and so does
  /// one whose counts were read when `looksForFolder`: the open files of a tree that is not the kernel's can still be
  /// read when its folder is gone.
  IioPolledCounts read(bool looksForFolder = true) const;

  /// Reads at `intervalSec` on a thread of its own, on the wall clock, where `onCounts` gets the readings a few at a
  /// time, those that failed too, until one that found the device gone, after which nothing more comes.
  void start(double intervalSec, std::function<void(std::vector<IioPolledCounts>)> onCounts);

private:
  /// The same, undated.
  IioPolledCounts readCounts(bool looksForFolder) const;
  void poll(double intervalSec);

  std::string folder_;
  std::array<IioValueFile, 3> files_;
  std::function<void(std::vector<IioPolledCounts>)> onCounts_;
  /// Set to stop the thread, which it sees at its next beat: the destructor waits that long at most, and for a read.
  std::atomic<bool> isStopped_ = false;
  std::thread thread_;
};

}  // namespace velora::platform
