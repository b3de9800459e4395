#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// The list of goal times. A preset leads on to the run set-up, and so does a custom time once it is picked.
class RunDurationController : public DefaultTableController {
public:
  RunDurationController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  void pickerDone() override;

  void viewWillAppear(bool /*animated*/) override { reloadData(); }
  std::optional<double> heightForHeader(ui::TableView& /*table*/, int /*section*/) override { return 50; }

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;
};

}  // namespace velora::screens
