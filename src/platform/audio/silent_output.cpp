/*
 * Stands in for a sound card by keeping time on the run loop's clock. A stream stores a position
 * and the uptime at which it began to run from there, and a one-shot timer marks the end. Whether
 * that timer is active is the only record of playing.
 */
#include <algorithm>

#include "platform/audio/audio_output.h"
#include "platform/run_loop.h"
#include "platform/timer.h"

namespace velora::platform {
namespace {

class SilentStream : public AudioStream {
public:
  explicit SilentStream(double durationSec) : durationSec_(durationSec) {}

  void play() override {
    if (!end_.isActive()) {
      runFromPosition();
    }
  }

  void pause() override {
    // Must come before the timer stops, as the time played since the start counts only while it is
    // active.
    positionSec_ = positionSec();
    end_.stop();
  }

  void seek(double sec) override {
    positionSec_ = std::clamp(sec, 0.0, durationSec_);
    if (end_.isActive()) {
      // The end has moved: a seek to 4 s in a clip of 10 s puts it 6 s from now.
      runFromPosition();
    }
  }

  void setVolume(double /*volume*/) override {}

  double positionSec() const override {
    // Started from 3 s at uptime 100, the stream is at 5 s at uptime 102.
    return positionSec_ + (end_.isActive() ? RunLoop::main().uptime() - runningSinceUptime_ : 0);
  }

  double durationSec() const override { return durationSec_; }

private:
  void runFromPosition() {
    runningSinceUptime_ = RunLoop::main().uptime();
    end_.startOnce(durationSec_ - positionSec_, [this] {
      // Rewound before the callback, which may call `play` again and then starts from the
      // beginning.
      positionSec_ = 0;
      if (const auto callback = onEnd) {
        callback(true);
      }
    });
  }

  const double durationSec_;
  /// While playing, the position at `runningSinceUptime_`.
  double positionSec_ = 0;
  double runningSinceUptime_ = 0;
  Timer end_;
};

class SilentOutput : public AudioOutput {
  std::unique_ptr<AudioStream> makeStream(const QString& /*path*/, double durationSec) override {
    return std::make_unique<SilentStream>(durationSec);
  }
};

}  // namespace

std::unique_ptr<AudioOutput> makeSilentOutput() {
  return std::make_unique<SilentOutput>();
}

}  // namespace velora::platform
