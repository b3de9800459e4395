/*
 * Presents screens over a weakly held presenter, or over the current window when that presenter is
 * unset or gone.
 */
#include "services/twitter/twitter_wrapper.h"

#include "ui/shell/screen.h"
#include "ui/shell/window.h"

namespace velora::twitter {

ui::Screen* TwitterWrapper::viewController() const {
  return viewController_.get();
}

void TwitterWrapper::setViewController(ui::Screen* screen) {
  viewController_ = screen;
}

void TwitterWrapper::present(std::shared_ptr<ui::Screen> screen) {
  if (viewController_) {
    viewController_->present(std::move(screen));
  } else if (ui::Window* window = ui::Window::current()) {
    // With neither a presenter nor a window, nothing is shown.
    window->present(std::move(screen));
  }
}

}  // namespace velora::twitter
