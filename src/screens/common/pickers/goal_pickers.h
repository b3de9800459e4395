#pragma once

#include "screens/common/pickers/vl_picker_controller.h"
#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// The list of goal distances. A preset leads on to the run set-up, and so does a custom distance once it is picked.
class RunDistanceController : public DefaultTableController {
public:
  RunDistanceController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  void pickerDone() override;

  void viewWillAppear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;
};

class RunDistancePickerController : public VLPickerController {
public:
  RunDistancePickerController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& meters) const override;
};

class RunDurationPickerController : public VLPickerController {
public:
  RunDurationPickerController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& seconds) const override;
};

}  // namespace velora::screens
