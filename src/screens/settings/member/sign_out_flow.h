#pragma once

#include <functional>

#include <QPointer>

#include "platform/notification_center.h"
#include "platform/tracked.h"

namespace velora::ui {
class Screen;
}

namespace velora::screens {

class SyncPanelView;

/// Signing out deletes the runs on the device, so this first offers to upload those that the service lacks.
class SignOutFlow {
public:
  /// An upload shows at the bottom of `host`, which owns the flow.
  SignOutFlow(ui::Screen& host, std::function<void()> didSignOut);

  /// Asks whether to sign out at all, and then begins.
  void showConfirmLogoutActionSheet();
  void begin();

private:
  void showSyncOrLogoutActionSheet();
  void syncRuns();
  void syncDidEnd(bool succeeded);
  void logout();

  ui::Screen& host_;
  std::function<void()> didSignOut_;
  QPointer<SyncPanelView> syncPanel_;
  platform::Observations syncObservations_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::screens
