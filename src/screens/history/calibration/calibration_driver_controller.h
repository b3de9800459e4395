#pragma once

#include "ui/shell/screen.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

class CalibrationDriverController;

class CalibrationDriverControllerDelegate : public virtual platform::Tracked {
public:
  /// A declined offer is dismissing itself already; an accepted one is the delegate's to dismiss.
  virtual void calibrationDriver(CalibrationDriverController& offer, bool shouldCalibrate) = 0;
};

/// The modal offer to correct a run's distance.
class CalibrationDriverController : public ui::Screen {
public:
  explicit CalibrationDriverController(std::shared_ptr<model::Workout> workout);

  void setDelegate(CalibrationDriverControllerDelegate* delegate) { delegate_ = delegate; }
  void calibrate();
  void cancel();

protected:
  void viewDidLoad() override;

private:
  void addTexts();
  void addButtons();

  std::shared_ptr<model::Workout> workout_;
  platform::WeakRef<CalibrationDriverControllerDelegate> delegate_;
};

}  // namespace velora::screens
