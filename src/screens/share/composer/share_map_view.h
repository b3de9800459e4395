#pragma once

#include <QPointer>

#include "model/records/workout.h"
#include "platform/notification_center.h"
#include "screens/account/login_navigation_controller.h"

namespace velora::ui {
class Dialog;
class Label;
class Spinner;
class Switch;
}  // namespace velora::ui

namespace velora::sync {
class APIAuditRequest;
}

namespace velora::screens {

/// The composer's Share Map switch. The map is served by our own service, so switching it on takes three steps: the
/// runner is signed in, the service has recorded the choice, and the run is uploaded. A step that fails turns it off.
class ShareMapView : public ui::View, public CCLoginNavigationControllerDelegate {
public:
  /// The login is presented over `host`.
  ShareMapView(ui::Screen& host, model::Ref<model::Workout> workout);
  ~ShareMapView() override;

  std::function<void(bool on)> onStateChange;
  /// While a step is under way, nothing should be posted.
  std::function<void(bool busy)> onBusyChange;

  bool isOn() const;
  void showStoredChoice();
  /// Takes the steps that are missing, if the switch is on.
  void checkMapOnRequirements();

  static void showSharingFailedAlert();

private:
  void loggedInWithUser(const platform::Value& user) override;
  void loginCancelled() override { settle(false); }

  void mapSwitchToggled(bool on);
  void checkAccount();
  void auditPreference(bool on);
  void verifyRunSync();
  void showSyncAlert();
  void syncDidEnd(bool succeeded);
  /// Ends the steps, with the switch, its text and the stored choice in agreement.
  void settle(bool on);
  void showState(bool on);
  void setBusy(bool busy);

  ui::Screen& host_;
  model::Ref<model::Workout> workout_;
  ui::Switch* mapSwitch_;
  ui::Spinner* switchActivityIndicator_;
  ui::Label* optTextLabel_;
  QPointer<ui::Dialog> syncAlertView_;
  std::unique_ptr<sync::APIAuditRequest> audit_;
  platform::Observations observations_;
  bool mapSwitchChanged_ = false;
};

}  // namespace velora::screens
