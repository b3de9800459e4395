/*
 * Plays tracks through run loop timers. Both sources ask the track about the clock's current
 * second rather than counting ticks, so a late timer does not shift the replay. Positions arm one
 * timer per fix, whereas motion polls at the listener's interval.
 */
#include "platform/simulation/traces/replayed_sources.h"

#include "platform/run_loop.h"
#include "platform/timer.h"

namespace velora::platform {
namespace {

// A receiver hands a new listener its latest fix at once, if that is fresh.
constexpr double kFreshFixSec = 1;

/// Counts on the uptime, so that setting the wall clock does not move the runner.
class TrackClock {
public:
  // The wall clock is read just once, here. With an uptime of 500 and a `start` 20 seconds ago,
  // second 0 lies at uptime 480 and `sec()` gives 20.
  explicit TrackClock(Date start) : startUptime_(RunLoop::main().uptime() - (Date::now() - start)) {}

  double sec() const { return RunLoop::main().uptime() - startUptime_; }

private:
  double startUptime_;
};

class ReplayedPositions : public PositionSource {
public:
  ReplayedPositions(std::shared_ptr<const PositionTrack> track, Date start) : track_(std::move(track)), clock_(start) {}

  void start(double /*desiredAccuracyMeters*/) override { scheduleNextFix(); }
  void stop() override { timer_.stop(); }

private:
  void scheduleNextFix() {
    // At second 10.4 with 7 delivered, the search begins after 9.4: fixes at 8 and 9 are dropped,
    // and one at 10 goes out without delay. Past the track's last fix no timer is armed.
    if (const auto fix = track_->fixAfter(std::max(deliveredSec_, clock_.sec() - kFreshFixSec))) {
      timer_.startOnce(std::max(0.0, fix->utcSec - clock_.sec()), [this, fix] { deliver(*fix); });
    }
  }

  void deliver(PositionFix fix) {
    // Kept in track seconds, so it must be stored before the next line turns the time into one
    // since 1970.
    deliveredSec_ = fix.utcSec;
    fix.utcSec = Date::now().secondsSince1970() - (clock_.sec() - fix.utcSec);
    // Armed before the listener is called, so that a `stop()` from inside `onFix` cancels the next
    // fix too.
    scheduleNextFix();
    onFix(fix);
  }

  std::shared_ptr<const PositionTrack> track_;
  TrackClock clock_;
  double deliveredSec_ = std::numeric_limits<double>::lowest();
  Timer timer_;
};

class ReplayedMotion : public AccelerationSource {
public:
  ReplayedMotion(std::shared_ptr<const MotionTrack> track, Date start) : track_(std::move(track)), clock_(start) {}

  void start(double intervalSec) override {
    timer_.start(intervalSec, [this] {
      // A tick without a sample is passed over while the timer runs on, so delivery resumes after
      // a gap.
      if (const auto sample = track_->sampleAt(clock_.sec())) {
        onSample(*sample);
      }
    });
  }

  void stop() override { timer_.stop(); }

private:
  std::shared_ptr<const MotionTrack> track_;
  TrackClock clock_;
  Timer timer_;
};

}  // namespace

std::unique_ptr<PositionSource> replayPositions(std::shared_ptr<const PositionTrack> track, Date start) {
  return std::make_unique<ReplayedPositions>(std::move(track), start);
}

std::unique_ptr<AccelerationSource> replayMotion(std::shared_ptr<const MotionTrack> track, Date start) {
  return std::make_unique<ReplayedMotion>(std::move(track), start);
}

}  // namespace velora::platform
