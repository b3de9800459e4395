/*
 * Gives the engine a simulated clock, timers and sensors. Each timer enters itself in the host's
 * list when made and leaves it when destroyed, so the host must outlive its timers. Time passes
 * only in `advanceTo`, which jumps from one due time to the next and runs the callbacks there and
 * then, on the caller's thread.
 */
#include "support/engine/fake_host.h"

#include <algorithm>

namespace velora::test {

namespace {

// Without a floor, a repeating timer with no interval would hold the clock still for ever.
constexpr double kShortestIntervalSec = 0.0001;

}  // namespace

class FakeHost::FakeTimer final : public engine::Timer {
public:
  FakeTimer(FakeHost& host, double intervalSec, Mode mode, std::function<void()> callback)
      : host_(host),
        intervalSec_(std::max(intervalSec, kShortestIntervalSec)),
        mode_(mode),
        callback_(std::move(callback)) {
    host_.timers_.push_back(this);
    restart();
  }

  ~FakeTimer() override { std::erase(host_.timers_, this); }

  void restart() override {
    ++host_.timerArmings_;
    dueUtcSec_ = host_.nowUtcSec_ + intervalSec_;
  }

  void shift(double seconds) {
    if (dueUtcSec_) {
      *dueUtcSec_ += seconds;
    }
  }

  std::optional<double> dueUtcSec() const { return dueUtcSec_; }

  // The next due time is settled before the callback runs, so a `restart` from inside it holds,
  // for a timer that fires once too. Nothing may touch a member after the callback.
  void fire() {
    dueUtcSec_.reset();
    if (mode_ == Mode::Repeating) {
      dueUtcSec_ = host_.nowUtcSec_ + intervalSec_;
    }
    // A copy, because the callback may destroy this timer.
    const auto callback = callback_;
    callback();
  }

private:
  FakeHost& host_;
  double intervalSec_;
  Mode mode_;
  std::function<void()> callback_;
  std::optional<double> dueUtcSec_;
};

FakeHost::FakeHost(double startUtcSec)
    : hostFolders{root / "Documents", root / "Caches", root / "tmp", root / "Bundle"}, nowUtcSec_(startUtcSec) {
  std::filesystem::create_directories(hostFolders.documents);
}

void FakeHost::advanceTo(double utcSec) {
  // Looked up anew each time, since a callback may start, restart or destroy timers. From 0, a
  // repeating timer of 2 s and a target of 5 fire at 2 and 4, and the clock ends at 5.
  while (FakeTimer* timer = earliestTimerDueBy(utcSec)) {
    nowUtcSec_ = *timer->dueUtcSec();
    timer->fire();
  }
  // A target in the past leaves the clock where it is.
  nowUtcSec_ = std::max(nowUtcSec_, utcSec);
}

void FakeHost::setClock(double utcSec) {
  for (FakeTimer* timer : timers_) {
    // Needs the old clock, so it comes before the assignment. With the clock at 100 and a timer
    // due at 130, setting 500 makes it due at 530, still 30 s away.
    timer->shift(utcSec - nowUtcSec_);
  }
  nowUtcSec_ = utcSec;
}

void FakeHost::feed(const engine::AccelerationSample& sample) {
  if (listener_ && isAccelerometerRunning()) {
    listener_->didAccelerate(sample);
  }
}

void FakeHost::feed(const engine::PositionFix& fix) {
  if (listener_ && updatingLocation_) {
    listener_->didUpdateToLocation(fix);
  }
}

void FakeHost::failLocation(engine::LocationError error) {
  if (listener_ && updatingLocation_) {
    listener_->locationDidFail(error);
  }
}

int FakeHost::pendingTimerCount() const {
  // A timer that has fired for the last time stays in the list until destroyed, but has no due
  // time and isn't counted.
  return static_cast<int>(std::ranges::count_if(timers_, [](auto* timer) { return timer->dueUtcSec().has_value(); }));
}

std::unique_ptr<engine::Timer> FakeHost::startTimer(double intervalSec, engine::Timer::Mode mode,
                                                    std::function<void()> callback) {
  return std::make_unique<FakeTimer>(*this, intervalSec, mode, std::move(callback));
}

FakeHost::FakeTimer* FakeHost::earliestTimerDueBy(double utcSec) const {
  FakeTimer* earliest = nullptr;
  for (FakeTimer* timer : timers_) {
    const auto due = timer->dueUtcSec();
    // Strictly less, so of two timers due together the one made first wins.
    if (due && *due <= utcSec && (!earliest || *due < *earliest->dueUtcSec())) {
      earliest = timer;
    }
  }
  return earliest;
}

}  // namespace velora::test
