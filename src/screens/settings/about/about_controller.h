#pragma once

#include "screens/common/table/settings_table_controller.h"

namespace velora::screens {

/// The modal screen with the version, the tour and the privacy policy.
class AboutController : public SettingsTableController {
public:
  AboutController();

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  void addVersionPanel();
  void showPrivacyPolicy();
};

}  // namespace velora::screens
