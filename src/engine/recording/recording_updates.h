#pragma once

#include <memory>

#include "engine/base/host.h"
#include "engine/base/weak_ref.h"
#include "engine/display/route_render_utility.h"
#include "engine/hub/activity_snapshot.h"
#include "engine/recording/snapshot_resolution.h"

namespace velora::engine {

class ActivityProcessor;
class ActivityRecording;

class ActivityRecordingDelegate : public virtual WeakTarget {
public:
  virtual void activityRecordingDidUpdateWithSnapshot(ActivityRecording& recording,
                                                      const ActivitySnapshot& snapshot) = 0;
};

/// Hands a recording's delegate a snapshot at every whole interval: of the active duration, or of the time since the
/// start, which goes on during a pause. A timer that fires late makes up for the intervals it has missed.
class RecordingUpdates {
public:
  RecordingUpdates(ActivityRecording& recording, Host& host, ActivityProcessor& hub)
      : recording_(recording), host_(host), hub_(hub) {}

  /// Not owned, and not called once it has been destroyed.
  ActivityRecordingDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ActivityRecordingDelegate* delegate);
  SnapshotResolution resolution() const { return resolution_; }
  void setResolution(SnapshotResolution resolution);
  IntervalReferenceMode mode() const { return mode_; }
  void setMode(IntervalReferenceMode mode);

private:
  friend class ActivityRecording;

  void reschedule();
  void recordingDidPauseOrResume();

  bool countsActiveDuration() const { return mode_ == IntervalReferenceMode::ActiveDuration; }
  double elapsedSec() const;
  void arm(double slackSec);
  void deliver();
  ActivitySnapshot snapshotAt(double boundarySec) const;

  ActivityRecording& recording_;
  Host& host_;
  ActivityProcessor& hub_;
  WeakRef<ActivityRecordingDelegate> delegate_;
  SnapshotResolution resolution_ = SnapshotResolution::TenSeconds;
  IntervalReferenceMode mode_ = IntervalReferenceMode::ActiveDuration;
  std::unique_ptr<Timer> timer_;
  /// On the scale of `elapsedSec`.
  double lastBoundarySec_ = 0;
};

}  // namespace velora::engine
