/*
 * Registers itself as the shared synchronizer's presenter, shows alerts and the login flow when
 * asked, and hands the flow's outcome back to the synchronizer.
 */
#include "screens/account/sync_prompts.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/window.h"

namespace velora::screens {

using sync::RunSynchronizer;

SyncPrompts::SyncPrompts() {
  RunSynchronizer::sharedSynchronizer().setPresenter(this);
}

void SyncPrompts::showSyncAlert(const QString& title, const QString& message) {
  ui::showAlert({title, message, platform::localized(u"OK"_s)});
}

void SyncPrompts::presentLogin() {
  // A flow that is still presented is left as it is, so repeated requests do not stack up a second
  // one.
  if (login_ && login_->presentingScreen()) {
    return;
  }
  const auto login = std::make_shared<CCLoginNavigationController>(this);
  login_ = login.get();
  ui::Window::current()->present(login);
}

void SyncPrompts::loggedInWithUser(const platform::Value& user) {
  RunSynchronizer::sharedSynchronizer().loggedInWithUser(user);
}

void SyncPrompts::loginCancelled() {
  RunSynchronizer::sharedSynchronizer().loginCancelled();
}

}  // namespace velora::screens
