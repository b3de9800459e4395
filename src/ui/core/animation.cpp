/*
 * Hands a set of changes to `Animator::record`, with a new animator to collect them or with none,
 * and turns the share of time into the share of the way.
 */
#include "ui/core/animation.h"

#include "ui/core/animator.h"

namespace velora::ui {

void animate(QObject& owner, Timing timing, const std::function<void()>& changes, std::function<void()> done) {
  Animator::record(new Animator(owner, timing, std::move(done)), changes);
}

void withoutAnimation(const std::function<void()>& changes) {
  Animator::record(nullptr, changes);
}

double eased(Curve curve, double time) {
  switch (curve) {
    case Curve::EaseInOut:
      return time * time * (3 - 2 * time);
    case Curve::EaseIn:
      return time * time;
    case Curve::EaseOut:
      // Fast first, then slowing: half the time covers 1 - 0.125 = 0.875 of the way.
      return 1 - std::pow(1 - time, 3);
    case Curve::Linear:
      break;
  }
  return time;
}

}  // namespace velora::ui
