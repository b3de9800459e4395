#pragma once

#include <memory>
#include <vector>

#include "platform/sensors/sensor_sources.h"
#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/tracked.h"

namespace velora::platform {

/// One user's share of the accelerometer; all users get the same samples. The callback comes on later turns of the
/// main thread, and may stop or destroy this object.
class Accelerometer : public Tracked {
public:
  Accelerometer() = default;
  ~Accelerometer() override { stop(); }
  Accelerometer(const Accelerometer&) = delete;
  Accelerometer& operator=(const Accelerometer&) = delete;

  /// Samples come at `MotionService::updateIntervalSec`, or never on a machine without an accelerometer.
  void start();
  void stop();

  std::function<void(const AccelerationSample&)> onSample;

private:
  friend class MotionService;

  bool isStarted_ = false;
};

/// Runs the acceleration source while any `Accelerometer` is started.
class MotionService : public Shared<MotionService> {
public:
  /// Null on a machine without one. `problem` says why one that the machine has cannot be used.
  explicit MotionService(std::unique_ptr<AccelerationSource> source, const QString& problem = {});

  bool hasSource() const { return source_ != nullptr; }

  /// Where no accelerometer could be had at the start, `find` looks for one again: at each run's beginning, and about
  /// once a second while a run wants samples, since a driver may be loaded, or its files made readable, after the
  /// start. The one it answers is used from then on, and the source listener is told.
  void lookForSource(std::function<std::unique_ptr<AccelerationSource>()> find);
  /// Hears that an accelerometer was found after the start.
  void setSourceListener(std::function<void()> listener) { sourceListener_ = std::move(listener); }

  /// For the runner: why no steps are counted, when an accelerometer could not be used or has stopped and not given
  /// samples again since. Empty otherwise.
  const QString& problem() const { return problem_; }
  /// Hears the problem there is, at once, and one that comes later: each failure once, however often the accelerometer
  /// is tried again before it gives samples.
  void setProblemListener(std::function<void(const QString&)> listener);
  /// Hears that the problem told has gone: the accelerometer that stopped gives samples again, or one was found.
  void setRecoveryListener(std::function<void()> listener) { recoveryListener_ = std::move(listener); }

  /// A run begins: an accelerometer that has stopped is tried again, one that is read in a costlier way than it could
  /// be tries the better way again, and a stop is told in the words of the run's kind, since an indoor run has no GPS
  /// to go on by.
  void beginRun(bool isIndoors);
  void endRun();

  double updateIntervalSec() const { return intervalSec_; }
  /// How long samples may wait to be handed over together, beyond their interval.
  double handoverSec() const { return source_ ? source_->handoverSec() : 0; }
  void setUpdateInterval(double sec);

  /// As on a phone that powers the sensor down while it is locked: samples stop coming.
  void setSilenced(bool silenced) { isSilenced_ = silenced; }

private:
  friend class Accelerometer;

  enum class RunKind { None, Outdoors, Indoors };

  /// What the runner is told of a stop, in the words of the run there is.
  static QString stopText(RunKind kind);

  void add(Accelerometer& user);
  void remove(Accelerometer& user);
  void deliver(const AccelerationSample& sample);
  void failed(const QString& failure);
  void tellProblem();
  /// The problem is gone, and the runner hears so if told of it.
  void clearProblem();
  void look();
  void adopt(std::unique_ptr<AccelerationSource> source);
  /// Looks while a run wants samples and there is none.
  void updateLooking();

  std::unique_ptr<AccelerationSource> source_;
  std::vector<WeakRef<Accelerometer>> users_;
  QString problem_;
  /// Why the source stopped, until it gives samples again.
  QString failure_;
  bool isProblemTold_ = false;
  RunKind runKind_ = RunKind::None;
  std::function<void(const QString&)> problemListener_;
  std::function<void()> recoveryListener_;
  std::function<std::unique_ptr<AccelerationSource>()> find_;
  std::function<void()> sourceListener_;
  Timer lookTimer_;
  double intervalSec_ = 0.02;
  bool isSilenced_ = false;
};

}  // namespace velora::platform
