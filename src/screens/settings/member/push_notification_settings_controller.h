#pragma once

#include "platform/notification_center.h"
#include "screens/common/table/settings_table_controller.h"

namespace velora::screens {

/// Which of the Tag game's push notifications the member wants. Changes go to the service when the screen is left.
class PushNotificationSettingsController : public SettingsTableController {
public:
  PushNotificationSettingsController();

  /// The stored choices, as the account service takes them.
  static platform::Dictionary pushPreferenceDictionary();

  QString currentValueString() const override { return {}; }
  void viewWillAppear(bool /*animated*/) override { handleInfoDisplay(); }
  void viewDidDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  void boolSwitchedForRow(const DDRow& /*row*/) override { hasChanges_ = true; }

private:
  void handleInfoDisplay();

  bool hasChanges_ = false;
  platform::Observations observations_;
};

}  // namespace velora::screens
