#pragma once

#include "model/store/managed_object_context.h"
#include "services/sync/run_synchronizer.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {

class SyncPanelView;

/// A navigation stack above a sync panel, which it works by itself. When it appears with automatic sync on, it uploads
/// the runs that wait.
class RuzuderController : public ui::NavigationStack, public sync::VLSessionDelegate, public model::ContextObserver {
public:
  explicit RuzuderController(ui::ScreenPtr root);

  SyncPanelView& syncPanel();

  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void sessionDidLogin(sync::VLSession& session) override;
  void sessionDidResume(sync::VLSession& session) override;
  void sessionDidNotLogin(sync::VLSession& session) override;
  void sessionDidLogout(sync::VLSession& session) override;
  void objectsDidChange() override;

  void showStanding();

  SyncPanelView* syncPanel_ = nullptr;
  bool couldNotConnect_ = false;
  platform::Observations observations_;
};

}  // namespace velora::screens
