/*
 * Connects the shared services to each other and to the window once they have been built. The
 * account profile is set first, then the social login is made, and the Twitter engine gets a
 * pointer to it. Download activity is passed on to the status bar through a callback.
 */
#include "app/services.h"

#include "platform/audio/audio_session.h"
#include "platform/device/network_monitor.h"
#include "screens/common/widgets/vl_loader_activity_view.h"
#include "services/analytics/page_tracking.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/window.h"
#include "ui/theme.h"

namespace velora::app {
namespace {

ui::View* makeTurningLoader() {
  auto* loader = new screens::VLLoaderActivityView;
  loader->startAnimating();
  return loader;
}

}  // namespace

// The members are built first, in the order of the header, and the body then connects them.
Services::Services()
    : http_([] { return platform::NetworkMonitor::shared().isOnline(); }),
      usageTracker_(platform::Device::current().facts()),
      twitter_(makeTurningLoader) {
  account::CCProfile profile = account::CCProfile::forCurrentEnvironment(session_);
  profile.navBarColor = ui::theme::kRed.rgba();
  account::CCSetProfile(profile);
  socialLogin_.emplace().setFacebookAppId(accountConfig_.currentEnvironment().fbAppId);
  twitter::TwitterEngine::setSocialPublisher(&*socialLogin_);

  platform::AudioSession::shared().setDucksOthers(true);
  analytics::setupUsageTracking(session_.loggedIn(), session_.veloraId());
  internetReach_.startNotifier();
  downloader_.onNetworkActivity = [this](bool active) {
    // There may be no window yet, or no longer; the activity is then not shown.
    if (ui::Window* window = ui::Window::current()) {
      window->statusBar().setShowsNetworkActivity(active, &downloader_);
    }
  };
}

}  // namespace velora::app
