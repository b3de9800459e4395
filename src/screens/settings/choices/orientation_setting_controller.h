#pragma once

#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

/// Which way up the in-run screen is shown.
class OrientationSettingController : public SelectionTableController {
public:
  OrientationSettingController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  QString stringForValueShort(const platform::Value& value) const override;

  void viewDidAppear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& /*table*/, int /*section*/) override { return 40; }
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  ui::Label* makeHeaderLabel(int section) override;
  /// A picture of the phone, lit on the chosen row.
  ui::Image imageForRow(const DDRow& row) override;
};

}  // namespace velora::screens
