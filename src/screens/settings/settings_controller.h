#pragma once

#include "screens/account/login_navigation_controller.h"
#include "screens/common/table/settings_table_controller.h"
#include "screens/settings/member/sign_in_effects.h"
#include "screens/settings/member/sign_out_flow.h"
#include "services/sync/session.h"
#include "services/tag/avatar_downloader.h"

namespace velora::screens {

/// The root of the Settings tab. It is also the delegate of every login screen, and hears of every sign-in and
/// sign-out whether or not it has ever been shown.
class SettingsController : public SettingsTableController,
                           public CCLoginNavigationControllerDelegate,
                           public sync::VLSessionDelegate,
                           private tag::AvatarDownloaderDelegate {
public:
  SettingsController();

  void loggedInWithUser(const platform::Value& user) override;
  /// Offers to sign out. For somebody signed out it only reports a missing network.
  void toggleConnect();
  /// Builds the rows anew, as when the member's picture has arrived.
  void setupCells();

  void viewWillAppear(bool /*animated*/) override { setupCells(); }
  void viewDidAppear(bool animated) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  ui::Image imageForRow(const DDRow& row) override;
  void didSelect(const DDRow& row) override;
  void boolSwitchedForRow(const DDRow& row) override;

private:
  void sessionDidLogin(sync::VLSession& /*session*/) override { setupCells(); }
  void sessionDidResume(sync::VLSession& /*session*/) override { setupCells(); }
  void sessionDidNotLogin(sync::VLSession& session) override;
  void sessionDidLogout(sync::VLSession& session) override;
  void newAvatarAvailable(const model::Ref<model::Person>& /*person*/) override { setupCells(); }
  void allAvatarsAvailable() override {}

  DDRows resetRows();
  void loginRowAction();
  void confirmReset(const QString& question, const QString& buttonTitle, void (*reset)());

  SignInEffects signInEffects_{[this] { setupCells(); }};
  SignOutFlow signOut_{*this, [this] { setupCells(); }};
};

}  // namespace velora::screens
