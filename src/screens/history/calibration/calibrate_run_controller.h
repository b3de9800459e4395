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
  /// The whole units of distance, which only the figure's unit shows, and their hundredths.
  QString nameForColumn(ui::Wheel& wheel, int column) override;

protected:
  void viewDidLoad() override;
  QString resultText() const override;
  /// The screen's title asks to customise; the figure is the run's distance.
  QString figureName() const override;

private:
  std::shared_ptr<model::Workout> workout_;
};

}  // namespace velora::screens
