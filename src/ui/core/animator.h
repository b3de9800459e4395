#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "ui/core/animation.h"
#include "ui/core/tween.h"

namespace velora::ui {

/// One call of `animate` while it lasts: the properties that it moves. Views use this; screens have no need to.
class Animator : public QObject {
public:
  enum class Property { Frame, Alpha, Transform };
  /// Shows the property at a progress from 0 to 1.
  using Step = std::function<void(double)>;

  /// Takes the property from the animation that moves it, if any. It joins the animation whose changes are being
  /// made, or else goes to its end at once.
  template <typename Show>
  static void change(QObject& view, Property property, Show show) {
    release(view, property);
    if (recording_) {
      recording_->tracks_.push_back({&view, property, std::move(show)});
    } else {
      show(1.0);
    }
  }

  /// Runs `changes` for `animator`, or for none.
  static void record(Animator* animator, const std::function<void()>& changes);

  /// Deletes itself when it ends.
  Animator(QObject& owner, Timing timing, std::function<void()> done);
  ~Animator() override;

private:
  struct Track {
    QPointer<QObject> view;
    Property property;
    Step step;
  };

  static void release(const QObject& view, Property property);
  void show(double progress);

  static inline Animator* recording_ = nullptr;
  static inline std::vector<Animator*> running_;

  std::vector<Track> tracks_;
  Tween tween_;
};

}  // namespace velora::ui
