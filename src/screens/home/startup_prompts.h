#pragma once

#include "ui/shell/screen.h"

namespace velora::screens {

class CCLoginNavigationControllerDelegate;

/// Covers the screen with the login after a fresh installation, and with the news after an update, once each.
void checkForUpdateOrFirstInstall(ui::Screen& home, CCLoginNavigationControllerDelegate* loginDelegate);

}  // namespace velora::screens
