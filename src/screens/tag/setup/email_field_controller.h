#pragma once

#include "services/tag/find_by_username_request.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class TextField;
}

namespace velora::screens {

class VLActivityView;

/// Whoever hears one of these takes the screen away.
class EmailFieldControllerDelegate : public virtual platform::Tracked {
public:
  /// As it was typed.
  virtual void didCompleteWithEmailAddress(const QString& address) = 0;
  virtual void didCompleteWithUsername(const QString& name, const QString& userID) = 0;
};

/// Finds one runner to invite: by an e-mail address, or by a user name that the service looks up.
class EmailFieldController : public ui::Screen, private tag::FindByUsernameDelegate {
public:
  explicit EmailFieldController(EmailFieldControllerDelegate& delegate);

  /// Whether the text has the look of an address anywhere in it.
  static bool isValidMail(const QString& text);

  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void done();
  void completeWithAddress(const QString& address);
  void searchForName(const QString& name);
  void endSearch();

  void retrievedUserID(const std::optional<QString>& userID) override;
  void findByUsernameRequestError() override;

  platform::WeakRef<EmailFieldControllerDelegate> delegate_;
  tag::FindByUsernameRequest request_{*this};
  ui::TextField* emailTextField_ = nullptr;
  VLActivityView* activityView_ = nullptr;
};

}  // namespace velora::screens
