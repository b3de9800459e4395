#pragma once

#include <optional>
#include <string>

#include "engine/hub/activity_data.h"
#include "engine/location/location_data.h"

namespace velora::engine {

/// Watches a recording's track and judges, at its end, whether the GPS distance is trustworthy enough to calibrate the
/// step table against: a long, clean, fairly straight and level path.
class AutocalProcessor {
public:
  void reset() { *this = {}; }
  void start();
  void pause();
  void resume();
  /// Whether the path qualifies. If not, the status names the first check that failed and the judge stays running.
  bool stop();

  void pushLocationWithData(const LocationData& point);
  void pushStepWithData(const StepData& step);
  void pushSteppingState(int state) { steppingState_ = state; }

  int getStepsCount() const { return stepCount_; }
  /// Of the last step: metres, metres per second and milliseconds (0 while the cadence is unknown).
  double getStepDistance() const { return lastStep_.distanceCm * 0.01; }
  double getStepSpeed() const { return lastStep_.speedCmSec * 0.01; }
  double getStepCadenceMs() const;
  /// Of all steps, in metres.
  double getTotalStepDistance() const { return stepDistanceMeters_; }
  int getSteppingState() const { return steppingState_; }
  const std::string& statusString() const { return status_; }

private:
  enum class State { Idle, Running, Paused };

  void followPath(const LocationData& point);
  void countProblems(const LocationData& point);
  std::optional<std::string> signalFailure() const;
  std::optional<std::string> pathFailure() const;

  State state_ = State::Idle;
  std::string status_;

  LocationData previous_;
  /// False until the first point after a start or a pause, to which no distance leads.
  bool continuesPath_ = false;
  std::optional<double> previousCourse_;
  int pointCount_ = 0;
  double startUtcSec_ = 0;
  double latestUtcSec_ = 0;
  double distanceMeters_ = 0;
  /// Signed, so that bends to the left and right cancel and laps do not.
  double windingDegrees_ = 0;
  double startAltitudeMeters_ = 0;
  double endAltitudeMeters_ = 0;

  int badSignalCount_ = 0;
  int badAccuracyCount_ = 0;
  int nonGpsCount_ = 0;
  int stickyCount_ = 0;
  double stickySinceUtcSec_ = 0;
  double closedStickySec_ = 0;

  int steppingState_ = 0;
  int stepCount_ = 0;
  StepData lastStep_;
  double stepDistanceMeters_ = 0;
};

}  // namespace velora::engine
