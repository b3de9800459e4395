#pragma once

#include "platform/value.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {

class CCLoginNavigationControllerDelegate : public virtual platform::Tracked {
public:
  /// The session has begun by now. The user has "id", "screenName", "email", "visibility" and perhaps "imageUrl".
  virtual void loggedInWithUser(const platform::Value& /*user*/) {}
  /// The flow has gone without a sign-in, by its Cancel button or otherwise.
  virtual void loginCancelled() {}
};

/// The modal flow in which a runner logs in or creates an account. It dismisses itself, and then tells its delegate.
class CCLoginNavigationController : public ui::NavigationStack {
public:
  /// Takes over the header, a view 320 points wide that stands above the choices in place of the usual one.
  explicit CCLoginNavigationController(CCLoginNavigationControllerDelegate* delegate, ui::View* customHeader = nullptr);

  /// The flow that a screen is part of.
  static CCLoginNavigationController& of(const ui::Screen& screen);

  void setDefaultEmail(const QString& email) { defaultEmail_ = email; }
  const QString& defaultEmail() const { return defaultEmail_; }

  /// For the screens of the flow.
  void finishWithUser(const platform::Value& user);
  void cancel();

  void viewDidDisappear(bool animated) override;

private:
  platform::WeakRef<CCLoginNavigationControllerDelegate> delegate_;
  QString defaultEmail_;
};

}  // namespace velora::screens
