/*
 * Declares the settings screens for the user's body measures and distance units. Each screen names
 * its key and puts a stored value into words, and the ones that affect calibration also override
 * the step that ends them.
 */
#pragma once

#include "screens/common/pickers/vl_picker_controller.h"
#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

// Height, weight and gender each hand the profile to the step engine as they finish.

class HeightPickerController : public VLPickerController {
public:
  HeightPickerController();

  QString userDefaultsKey() const override;
  // Takes centimeters whatever units are shown; zero or less reads as not set.
  QString stringForValue(const platform::Value& centimeters) const override;
  void done() override;
};

class WeightPickerController : public VLPickerController {
public:
  WeightPickerController();

  QString userDefaultsKey() const override;
  // Takes grams; zero or less reads as not set.
  QString stringForValue(const platform::Value& grams) const override;
  void done() override;
};

class GenderController : public SelectionTableController {
public:
  GenderController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  // Updates the calibrator, then leaves as the base does.
  void exitToRelevantController() override;

protected:
  void viewDidLoad() override;
};

/// Miles or kilometers.
class DistanceController : public SelectionTableController {
public:
  DistanceController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;
};

}  // namespace velora::screens
