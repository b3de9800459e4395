#pragma once

#include <functional>

class QObject;

namespace velora::ui {

enum class Curve { EaseInOut, EaseIn, EaseOut, Linear };

struct Timing {
  Timing(double durationSec, Curve curve = Curve::EaseInOut, double delaySec = 0)
      : durationSec(durationSec), curve(curve), delaySec(delaySec) {}

  double durationSec;
  Curve curve;
  double delaySec;
};

/// Runs `changes` at once; every frame, alpha and transform that it sets moves to its new value over the duration.
/// Setting one of them again takes it over from where it is. `done` runs on a later turn, when the time is up, unless
/// `owner` has been deleted by then.
///
///     animate(*this, 0.3, [&] { banner->setAlpha(0); }, [banner] { banner->discard(); });
void animate(QObject& owner, Timing timing, const std::function<void()>& changes, std::function<void()> done = {});

/// Runs `changes` so that they take effect at once, even inside `animate`.
void withoutAnimation(const std::function<void()>& changes);

/// The share of the way covered after the share `time` of the duration; both run from 0 to 1.
double eased(Curve curve, double time);

/// The value at `progress` of the way; exactly `to` at 1.
template <typename T>
T mix(const T& from, const T& to, double progress) {
  return progress == 1 ? to : from + (to - from) * progress;
}

}  // namespace velora::ui
