#pragma once

#include "model/records/workout.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class TextView;
}

namespace velora::screens {

class FacebookMessageControllerDelegate : public virtual platform::Tracked {
public:
  virtual void facebookMessageControllerDidCancel() = 0;
  virtual void facebookMessageControllerDidComplete(const QString& message) = 0;
};

/// A plain composer for a run's Facebook post, without friends or map. It dismisses itself, then tells its delegate.
class FacebookMessageController : public ui::Screen {
public:
  /// The run may be null.
  FacebookMessageController(model::Ref<model::Workout> workout, FacebookMessageControllerDelegate* delegate)
      : workout_(std::move(workout)), delegate_(delegate) {}

  void cancel();
  void save();

protected:
  void viewDidLoad() override;

private:
  void describeRun();

  model::Ref<model::Workout> workout_;
  platform::WeakRef<FacebookMessageControllerDelegate> delegate_;
  ui::TextView* textView_ = nullptr;
};

}  // namespace velora::screens
