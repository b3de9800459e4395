/*
 * Keeps the list of running animators, in which `release` finds whichever one moves a property,
 * and shows the tracks of each at the progress that its tween reports.
 */
#include "ui/core/animator.h"

namespace velora::ui {

Animator::Animator(QObject& owner, Timing timing, std::function<void()> done) : QObject(&owner) {
  running_.push_back(this);
  tween_.start(
      timing, [this](double progress) { show(progress); },
      [this, done = std::move(done)] {
        delete this;
        if (done) {
          done();
        }
      });
}

Animator::~Animator() {
  std::erase(running_, this);
}

void Animator::record(Animator* animator, const std::function<void()>& changes) {
  // The outer animator is put back afterwards, so calls can nest.
  Animator* const outer = std::exchange(recording_, animator);
  changes();
  recording_ = outer;
}

void Animator::release(const QObject& view, Property property) {
  for (Animator* animator : running_) {
    for (Track& track : animator->tracks_) {
      if (track.view == &view && track.property == property) {
        // The track stays in the list without a view, and `show` passes over it, as it does when
        // the view has been deleted.
        track.view.clear();
      }
    }
  }
}

void Animator::show(double progress) {
  for (const Track& track : tracks_) {
    if (track.view) {
      track.step(progress);
    }
  }
}

}  // namespace velora::ui
