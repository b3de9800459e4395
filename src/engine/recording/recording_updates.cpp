/*
 * Runs a one-shot timer from one interval boundary to the next and sends the delegate a snapshot
 * for each boundary crossed. reschedule() starts afresh after a change of settings or state, while
 * deliver() carries on from lastBoundarySec_. Both measure with elapsedSec(), whose scale depends
 * on the mode, so a change of mode has to reschedule.
 */
#include "engine/recording/recording_updates.h"

#include <cmath>

#include "engine/hub/activity_processor.h"
#include "engine/recording/activity_recording.h"

namespace velora::engine {
namespace {

// The timer aims a little past the boundary, so that it has been crossed however the clocks round.
constexpr double kSlackSec = 0.05;
constexpr double kFirstUtcSlackSec = 0.1;

}  // namespace

void RecordingUpdates::setDelegate(ActivityRecordingDelegate* delegate) {
  delegate_ = delegate;
  reschedule();
}

void RecordingUpdates::setResolution(SnapshotResolution resolution) {
  resolution_ = resolution;
  reschedule();
}

void RecordingUpdates::setMode(IntervalReferenceMode mode) {
  // Setting the same mode again leaves the running timer alone.
  if (std::exchange(mode_, mode) != mode) {
    reschedule();
  }
}

void RecordingUpdates::recordingDidPauseOrResume() {
  if (countsActiveDuration()) {
    reschedule();
  }
}

void RecordingUpdates::reschedule() {
  // Goes first, so that no timer is left when there is nothing to count or nobody to tell.
  timer_.reset();
  const bool isCounting =
      countsActiveDuration() ? recording_.getState() == RecordingState::Recording : recording_.isActive();
  if (!delegate_ || !isCounting) {
    return;
  }
  const double intervalSec = timeIntervalForResolution(resolution_);
  // Boundaries already behind are not made up for: at 47 s with an interval of 10 s this gives 40,
  // and the first snapshot is for 50.
  lastBoundarySec_ = std::floor(elapsedSec() / intervalSec) * intervalSec;
  arm(countsActiveDuration() ? kSlackSec : kFirstUtcSlackSec);
}

double RecordingUpdates::elapsedSec() const {
  const ActivitySummary summary = recording_.getSummary();
  return countsActiveDuration() ? summary.durationSec : host_.nowUtcSec() - summary.startTimeUtcSec;
}

void RecordingUpdates::arm(double slackSec) {
  // Continuing that example, 40 + 10 - 47 + 0.05 waits 3.05 s.
  const double waitSec = lastBoundarySec_ + timeIntervalForResolution(resolution_) - elapsedSec() + slackSec;
  timer_ = host_.startTimer(waitSec, Timer::Mode::Once, [this] { deliver(); });
}

void RecordingUpdates::deliver() {
  // The delegate may finish or delete the recording, so all the bookkeeping is done before it hears anything.
  const auto keptAlive = recording_.shared_from_this();
  const double intervalSec = timeIntervalForResolution(resolution_);
  std::vector<ActivitySnapshot> due;
  // If the timer fires only at 70.05 s after a boundary of 40, this collects 50, 60 and 70.
  for (const double elapsed = elapsedSec(); lastBoundarySec_ + intervalSec < elapsed;) {
    lastBoundarySec_ += intervalSec;
    due.push_back(snapshotAt(lastBoundarySec_));
  }
  arm(kSlackSec);
  for (const ActivitySnapshot& snapshot : due) {
    // Asked anew for each snapshot, as the delegate may be gone or replaced after the one before.
    if (delegate_) {
      delegate_->activityRecordingDidUpdateWithSnapshot(recording_, snapshot);
    }
  }
}

// The totals are those of this moment, even for a missed boundary; only the value that the mode
// counts is set to the boundary, so a timer firing at 50.05 s still reports 50.
ActivitySnapshot RecordingUpdates::snapshotAt(double boundarySec) const {
  ActivitySnapshot snapshot = ActivitySnapshot::from(hub_.getSnapshot(), recording_.getSummary());
  if (countsActiveDuration()) {
    snapshot.timeUtcSec = host_.nowUtcSec();
    snapshot.cumulative.durationSec = boundarySec;
  } else {
    snapshot.timeUtcSec = snapshot.cumulative.startTimeUtcSec + boundarySec;
  }
  return snapshot;
}

}  // namespace velora::engine
