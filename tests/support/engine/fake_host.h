#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/host.h"
#include "support/temporary_folder.h"

namespace velora::test {

/// A host whose clock moves only when the test says so, with its folders in a temporary one. To restart the engine on
/// the same files, make a second engine on the same host.
class FakeHost : public engine::Host {
public:
  /// 2 July 2011, 14:03:09 UTC.
  static constexpr double kStartUtcSec = 1309615389;

  explicit FakeHost(double startUtcSec = kStartUtcSec);

  /// Moves the clock forward, firing each timer at its own time.
  void advance(double seconds) { advanceTo(nowUtcSec_ + seconds); }
  void advanceTo(double utcSec);
  /// Sets the wall clock, which the timers don't follow: each still fires after its own interval.
  void setClock(double utcSec);

  /// These deliver at the present time, and only while the engine has that sensor running.
  void feed(const engine::AccelerationSample& sample);
  void feed(const engine::PositionFix& fix);
  void failLocation(engine::LocationError error);

  bool isAccelerometerRunning() const { return accelerometerIntervalSec_.has_value(); }
  std::optional<double> accelerometerIntervalSec() const { return accelerometerIntervalSec_; }
  bool isUpdatingLocation() const { return updatingLocation_; }
  double desiredAccuracyMeters() const { return desiredAccuracyMeters_; }
  int pendingTimerCount() const;
  /// How many times a timer was started or moved on.
  int timerArmings() const { return timerArmings_; }
  std::filesystem::path documentsPath(std::string_view relative) const { return hostFolders.documents / relative; }

  double nowUtcSec() const override { return nowUtcSec_; }
  int localTimeOffsetSec() const override { return timeZoneOffsetSec; }
  std::unique_ptr<engine::Timer> startTimer(double intervalSec, engine::Timer::Mode mode,
                                            std::function<void()> callback) override;
  void setSensorListener(engine::SensorListener* listener) override { listener_ = listener; }
  void startAccelerometerUpdates(double intervalSec) override { accelerometerIntervalSec_ = intervalSec; }
  void stopAccelerometerUpdates() override { accelerometerIntervalSec_.reset(); }
  void startUpdatingLocation() override { updatingLocation_ = true; }
  void stopUpdatingLocation() override { updatingLocation_ = false; }
  void setDesiredAccuracy(double meters) override { desiredAccuracyMeters_ = meters; }
  engine::HostFolders folders() const override { return hostFolders; }
  engine::DeviceFacts device() const override { return deviceFacts; }
  bool isInForeground() const override { return inForeground; }
  double backgroundTimeRemainingSec() const override { return backgroundSecLeft; }
  void writeLog(std::string_view line) override { log += line; }

  /// Holds "Documents" (which exists from the start), "Caches", "tmp" and "Bundle".
  TemporaryFolder root;
  engine::HostFolders hostFolders;
  engine::DeviceFacts deviceFacts{5.1F, "iPhone3,1", "iPhone", "iPhone", "Test OS", "test-device"};
  int timeZoneOffsetSec = 0;
  bool inForeground = true;
  double backgroundSecLeft = std::numeric_limits<double>::infinity();
  std::string log;

private:
  class FakeTimer;

  FakeTimer* earliestTimerDueBy(double utcSec) const;

  double nowUtcSec_;
  /// In the order of their making, which is the order in which timers due at one instant fire.
  std::vector<FakeTimer*> timers_;
  int timerArmings_ = 0;
  engine::SensorListener* listener_ = nullptr;
  std::optional<double> accelerometerIntervalSec_;
  bool updatingLocation_ = false;
  double desiredAccuracyMeters_ = engine::kLocationAccuracyBest;
};

}  // namespace velora::test
