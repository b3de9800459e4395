/*
 * Turns the ticks of a frame ticker into eased progress and a final call of `done`.
 */
#include "ui/core/tween.h"

namespace velora::ui {

void Tween::start(Timing timing, std::function<void(double)> step, std::function<void()> done) {
  movement_.renew();
  ticker_.start(
      [this, timing, current = movement_.watch(), step = std::move(step), done = std::move(done)](double elapsedSec) {
        const double movingSec = elapsedSec - timing.delaySec;
        if (movingSec < 0) {
          return;
        }
        if (movingSec < timing.durationSec) {
          step(eased(timing.curve, movingSec / timing.durationSec));
          return;
        }
        // Stopped before the callbacks, since `step` may start the tween anew or destroy it;
        // `current` then keeps `done` from being called.
        ticker_.stop();
        step(1);
        if (done && !current.expired()) {
          done();
        }
      });
}

}  // namespace velora::ui
