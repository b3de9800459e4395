#pragma once

#include "model/settings/setting_types.h"
#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

QString titleOfChallengeMeRow(model::VLDoMoreMode mode);

/// Makes the next run's goal out of the last run, or out of a record.
class ChallengeMeController : public ArrayTableController {
public:
  ChallengeMeController();

  QString stringForValue(const platform::Value& value) const override;
  ui::Image imageForValue(const platform::Value& value) const override;
  void pickerDone() override;

  std::optional<double> heightForHeader(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;
};

}  // namespace velora::screens
