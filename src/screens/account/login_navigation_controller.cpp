/*
 * Runs the login flow as a navigation stack and tells its delegate how the flow ended. A sign-in,
 * a cancel and a dismissal from elsewhere each empty delegate_ as they take it, so the first to
 * happen reports and the rest stay silent. Screens inside the flow reach it through of().
 */
#include "screens/account/login_navigation_controller.h"

#include "platform/text.h"
#include "screens/account/login_choices_controller.h"
#include "services/account/profile.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {

CCLoginNavigationController::CCLoginNavigationController(CCLoginNavigationControllerDelegate* delegate,
                                                         ui::View* customHeader)
    : NavigationStack(std::make_shared<LoginChoicesController>(customHeader)), delegate_(delegate) {
  if (const quint32 color = account::CCGetProfile().navBarColor) {
    setBarColor(QColor::fromRgba(color));
  }
}

// A screen in another kind of stack ends in std::bad_cast, as a reference cast cannot give null.
CCLoginNavigationController& CCLoginNavigationController::of(const ui::Screen& screen) {
  return dynamic_cast<CCLoginNavigationController&>(*screen.navigationStack());
}

void CCLoginNavigationController::finishWithUser(const platform::Value& user) {
  // Taken before dismiss(), because viewDidDisappear() reports a cancelled login while delegate_
  // is still set.
  const auto delegate = std::exchange(delegate_, nullptr);
  dismiss();
  if (delegate) {
    delegate->loggedInWithUser(user);
  }
}

void CCLoginNavigationController::cancel() {
  analytics::trackPageName(u"login_cancel pop-up"_s);
  const auto delegate = std::exchange(delegate_, nullptr);
  dismiss();
  if (delegate) {
    delegate->loginCancelled();
  }
}

void CCLoginNavigationController::viewDidDisappear(bool animated) {
  NavigationStack::viewDidDisappear(animated);
  // Somebody else has dismissed the flow; an upload may be waiting to hear of it.
  if (!presentingScreen() && delegate_) {
    std::exchange(delegate_, nullptr)->loginCancelled();
  }
}

}  // namespace velora::screens
