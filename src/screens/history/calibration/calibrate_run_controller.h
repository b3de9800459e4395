#pragma once

#include "screens/common/pickers/vl_picker_controller.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// Asks how far a run really was, and corrects the run and the step engine. It closes itself and tells no delegate.
class CalibrateRunController : public VLPickerController {
public:
  explicit CalibrateRunController(std::shared_ptr<model::Workout> workout);

  /// The meters that a value on the wheel stands for.
  static double metersForPickedValue(double value);

  void done() override;

protected:
  void viewDidLoad() override;
  QString resultText() const override;

private:
  std::shared_ptr<model::Workout> workout_;
};

}  // namespace velora::screens
