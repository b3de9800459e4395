#pragma once

#include <QPointer>

#include "platform/notification_center.h"
#include "screens/common/table/settings_table_controller.h"

namespace velora::screens {

/// Connects and disconnects the two networks, and sets what is shared on them without asking.
class ShareSettingsController : public SettingsTableController {
public:
  ShareSettingsController();

  /// The key of the profile's calibration; the row that opens this screen shows no value of its own.
  QString userDefaultsKey() const override;
  QString currentValueString() const override { return {}; }
  ui::Image currentImage() const override { return {}; }

  void viewWillAppear(bool /*animated*/) override { setupCells(); }
  std::unique_ptr<ui::View> viewForFooter(ui::TableView& table, int section) override;
  std::optional<double> heightForFooter(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  ui::Image imageForRow(const DDRow& row) override;
  void boolSwitchedForRow(const DDRow& row) override;

private:
  void setupCells();
  void confirmDisconnect(const QString& question, const QString& buttonTitle, std::function<void()> disconnect);

  void toggleFacebook();
  void connectToFacebook(bool thenAutoShare);
  void disconnectFromFacebook();
  void requestUserProfile();
  void userProfileReceived(const platform::Value& profile);
  void removeActivityView();

  void toggleTwitter();
  void connectToTwitter(bool thenAutoShare);

  QPointer<ui::View> vlActivityView_;
  platform::Observations observations_;
};

}  // namespace velora::screens
