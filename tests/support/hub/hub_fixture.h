#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/debug_log.h"
#include "engine/base/engine_filesystem.h"
#include "engine/base/engine_prefs.h"
#include "engine/hub/activity_processor.h"
#include "engine/location/angles.h"
#include "engine/location/location_calculator.h"
#include "support/engine/fake_host.h"

namespace velora::engine {

/// The steps of an even run at 160 a minute: about a metre each for the average runner.
inline std::vector<StepData> evenRun() {
  return std::vector(1000, StepData{.activeTimeMs = 375, .distanceCm = 100});
}

/// The stride at the cadence of `evenRun`.
inline double strideCm(const MotionCalibration& calibration) {
  return calibration.table().entries[MotionCalibration::findCadenceBin(375)].distancePerStep;
}

/// A hub on a fake host, carried by a runner who goes north from the equator.
class HubFixture : public testing::Test {
protected:
  static constexpr double kStepsPerMin = 160;
  /// A little more than the average stride makes of that cadence.
  static constexpr double kMetersPerSec = 3.5;
  /// At this cadence the detectors miss every third step of a softer sine.
  static constexpr double kBounceG = 1.5;

  HubFixture() { hub_.emplace(services_); }

  void activateBoth() {
    hub_->activateComponentType(ComponentType::Motion);
    hub_->activateComponentType(ComponentType::Location);
  }

  void run(int seconds) { pass(seconds, true); }
  void stand(int seconds) { pass(seconds, false); }

  test::FakeHost host_;
  EngineFilesystem files_{host_};
  EnginePrefs prefs_{files_};
  DebugLog log_{host_};
  EngineServices services_{host_, files_, prefs_, log_};
  std::optional<ActivityProcessor> hub_;
  bool hasFixes_ = true;

private:
  void pass(int seconds, bool isRunning) {
    constexpr int kSamplesPerSec = 50;
    const double speed = isRunning ? kMetersPerSec : 0;
    for (int second = 0; second < seconds; ++second) {
      const double startUtcSec = host_.nowUtcSec();
      for (int sample = 1; sample <= kSamplesPerSec; ++sample) {
        host_.advanceTo(startUtcSec + static_cast<double>(sample) / kSamplesPerSec);
        const double time = host_.nowUtcSec() - test::FakeHost::kStartUtcSec;
        const double bounce = isRunning ? kBounceG * std::sin(2 * std::numbers::pi * kStepsPerMin / 60 * time) : 0;
        host_.feed(AccelerationSample{.timestamp = time, .y = -1 - bounce});
      }
      northMeters_ += speed;
      if (hasFixes_) {
        host_.feed(
            PositionFix{host_.nowUtcSec(), toDegrees(northMeters_ / kEarthRadiusMeters), 0, 50, 5, 10, speed, 0});
      }
    }
  }

  double northMeters_ = 0;
};

}  // namespace velora::engine
