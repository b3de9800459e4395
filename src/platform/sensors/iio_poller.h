#pragma once

#include <array>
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
  double uptimeSec = 0;
};

/// Polls the accelerometer's raw counts, with their files open for as long as it lives.
class IioPoller {
public:
  explicit IioPoller(const IioAccelerometer& device);
  ~IioPoller();
  IioPoller(const IioPoller&) = delete;
  IioPoller& operator=(const IioPoller&) = delete;

  /// Dated by the run loop's uptime. The kernel reads the chip for each file, which may take a while on a slow bus, so
  /// this is for another thread than the main one.
  IioPolledCounts read() const;

  /// Reads at `intervalSec` on a thread of its own, on the wall clock, where `onCounts` gets the readings a few at a
  /// time, until one that failed, after which nothing more comes.
  void start(double intervalSec, std::function<void(std::vector<IioPolledCounts>)> onCounts);

private:
  void poll(double intervalSec);

  std::string folder_;
  std::array<IioValueFile, 3> files_;
  std::function<void(std::vector<IioPolledCounts>)> onCounts_;
  int stopEvent_ = -1;
  std::thread thread_;
};

}  // namespace velora::platform
