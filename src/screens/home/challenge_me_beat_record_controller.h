#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// The runner's records. The one that is tapped becomes the next run's goal.
class ChallengeMeBeatRecordController : public ArrayTableController {
public:
  ChallengeMeBeatRecordController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  ui::Image imageForValue(const platform::Value& value) const override;

  void viewWillAppear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& table, int section) override;

protected:
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;
};

}  // namespace velora::screens
