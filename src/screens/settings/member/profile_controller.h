#pragma once

#include "screens/common/table/settings_table_controller.h"
#include "screens/settings/member/sign_out_flow.h"

namespace velora::screens {

/// The signed-in member's account: automatic sync, push notifications and signing out.
class ProfileController : public SettingsTableController {
public:
  ProfileController();

  std::optional<double> heightForHeader(ui::TableView& /*table*/, int section) override {
    return section == 1 ? 25 : 0;
  }

protected:
  void viewDidLoad() override;
  void boolSwitchedForRow(const DDRow& row) override;

private:
  SignOutFlow signOut_;
};

}  // namespace velora::screens
