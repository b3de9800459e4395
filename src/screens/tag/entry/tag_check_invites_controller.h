#pragma once

#include "platform/notification_center.h"
#include "services/sync/session.h"
#include "services/tag/invitation_request.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class ScrollView;
class TextField;
}  // namespace velora::ui

namespace velora::screens {

class VLActivityView;

/// The door to Tag for somebody who is signed out, to be presented. Both of its ways lead through the login screens.
class TagCheckInvitesController : public ui::Screen,
                                  private tag::InvitationRequestDelegate,
                                  private sync::VLSessionDelegate {
public:
  enum class InviteAction { None = 0, FindInvite = 1, StartNewGame = 2 };

  /// `onSignedIn` hears which way the runner took, as this screen goes.
  explicit TagCheckInvitesController(std::function<void(InviteAction)> onSignedIn);

  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void layOutForm(ui::View& form);
  void findInviteButtonTapped();
  void startNewGameButtonTapped();
  void endLoading();
  void sessionDidResume(sync::VLSession& session) override;

  void invitationRequestDidStart(tag::InvitationRequest& request) override;
  void invitationRequestDidFinish(tag::InvitationRequest& request) override;
  void invitationRequestDidFail(tag::InvitationRequest& request, const net::HTTPError& error) override;

  std::function<void(InviteAction)> onSignedIn_;
  InviteAction inviteAction_ = InviteAction::None;
  tag::InvitationRequest invitationRequest_;
  ui::ScrollView* scrollView_ = nullptr;
  ui::TextField* mailTextField_ = nullptr;
  VLActivityView* activityView_ = nullptr;
  platform::Observations observations_;
};

}  // namespace velora::screens
