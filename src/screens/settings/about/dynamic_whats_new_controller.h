#pragma once

#include "screens/common/table/settings_table_controller.h"

namespace velora::screens {

/// The entries of the versions after `previousVersion`, or of all when that is not listed. Versions sort as texts.
platform::Array updatesSince(const platform::Value& versionUpdates, const QString& previousVersion);

/// The modal list of what has changed. Make it before the running version is stored as the previous one.
class DynamicWhatsNewController : public SettingsTableController {
public:
  DynamicWhatsNewController();

  void viewDidAppear(bool animated) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  ui::TableView* makeTableView() override { return new ui::TableView(ui::TableStyle::Plain); }
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  void addPromotionFooter();
  void promoButtonTapped();

  platform::Array appUpdates_;
};

}  // namespace velora::screens
