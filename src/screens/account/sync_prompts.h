#pragma once

#include "screens/account/login_navigation_controller.h"
#include "services/sync/run_synchronizer.h"

namespace velora::screens {

/// Shows the shared synchronizer's alerts and its login flow for as long as it lives.
class SyncPrompts : public sync::SyncPresenter, public CCLoginNavigationControllerDelegate {
public:
  SyncPrompts();

private:
  void showSyncAlert(const QString& title, const QString& message) override;
  void presentLogin() override;
  void loggedInWithUser(const platform::Value& user) override;
  void loginCancelled() override;

  platform::WeakRef<CCLoginNavigationController> login_;
};

}  // namespace velora::screens
