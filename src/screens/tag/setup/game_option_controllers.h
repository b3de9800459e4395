#pragma once

#include "screens/common/pickers/vl_picker_controller.h"
#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

/// Explains and sets whether a new game hides the results from those who have not run yet.
class TagBlindModeInfoController : public SelectionTableController {
public:
  TagBlindModeInfoController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;

protected:
  void viewDidLoad() override;
};

/// Sets the shortest run that counts in a new Last to Run game, in the user's unit; 0 for any.
class TagMinimumDistanceModeInfoController : public VLPickerController {
public:
  TagMinimumDistanceModeInfoController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  std::optional<double> widthForColumn(ui::Wheel& wheel, int column) override;
};

}  // namespace velora::screens
