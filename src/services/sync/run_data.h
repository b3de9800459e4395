#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>

namespace velora::model {
class Workout;
}

namespace velora::sync {

/// The service's names of the fastest splits, in the order of `VLFastestDistance`.
inline constexpr std::array kFastestSplitNames{"fastest1K",  "fastest1M",           "fastest5K",
                                               "fastest10K", "fastestHalfMarathon", "fastestMarathon"};

/// What tells the service that it has seen this run before, though its id never reached the device.
QString uploadKey(const model::Workout& run);

/// The two documents of an upload, which lie in the caches folder for as long as this lives.
class RunFiles {
public:
  /// Also marks the goal of a Last to Run game as completed by a run that is long enough.
  explicit RunFiles(const model::Workout& run);
  ~RunFiles();
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  /// False when one could not be written.
  bool isComplete() const { return isComplete_; }
  const QByteArray& runData() const { return runData_; }
  /// Only of an outdoor run that was recorded on this device.
  const std::optional<QByteArray>& gpx() const { return gpx_; }

private:
  QString runDataPath_;
  QString gpxPath_;
  QByteArray runData_;
  std::optional<QByteArray> gpx_;
  bool isComplete_ = false;
};

}  // namespace velora::sync
