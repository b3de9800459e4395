/*
 * Presents the login and the news over Home when the stored app version differs from the running
 * one. The login is built here, with a short pitch as its header and the stored default email
 * filled in, and it reports to the caller's delegate.
 */
#include "screens/home/startup_prompts.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/settings/about/dynamic_whats_new_controller.h"
#include "services/sync/session.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

/// Stands in for the previous version after a fresh installation.
constexpr QStringView kNoVersion = u"-1";
constexpr QSizeF kHeaderSize{320, 100};
constexpr QRectF kPitchFrame{20, 25, 280, 70};

ui::ScreenPtr createLoginNavController(CCLoginNavigationControllerDelegate* delegate) {
  auto* header = new ui::View;
  header->setSize(kHeaderSize);
  auto* pitch = header->add<ui::Label>(kPitchFrame,
                                       platform::localized(u"Login with Facebook or Twitter and easily back up your "
                                                           "runs, join challenges, and track your progress."_s),
                                       ui::theme::font(ui::theme::kDetailFontSize));
  pitch->setAlignment(Qt::AlignCenter);
  pitch->setNumberOfLines(0);
  auto login = std::make_shared<CCLoginNavigationController>(delegate, header);
  login->setDefaultEmail(platform::UserDefaults::standard().text(u"defaultLoginMail"_s));
  return login;
}

}  // namespace

void checkForUpdateOrFirstInstall(ui::Screen& home, CCLoginNavigationControllerDelegate* loginDelegate) {
  const QString previous = model::previousBundleVersion();
  if (previous == model::currentBundleVersion()) {
    return;
  }
  // This depends on the session and not on the kind of launch: a signed-out runner gets the login
  // after an update too, followed by the news.
  if (!sync::VLSession::session().loggedIn()) {
    home.present(createLoginNavController(loginDelegate), false);
  }
  // A fresh installation has no earlier version to compare with, so it skips the news.
  if (previous != kNoVersion) {
    home.present(std::make_shared<DynamicWhatsNewController>(), false);
  }
  // Runs whether or not a prompt was presented. Without it the versions would still differ, and
  // the prompts would return at the next launch.
  model::setPreviousBundleVersion(model::currentBundleVersion());
}

}  // namespace velora::screens
