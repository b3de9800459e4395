#pragma once

#include "ui/shell/status_bar.h"
#include "ui/shell/window.h"

namespace velora::screens {

/// Turns the status bar's sign of network activity on, and at the latest turns it off when it is destroyed.
class NetworkIndicator {
public:
  NetworkIndicator() = default;
  NetworkIndicator(const NetworkIndicator&) = delete;
  NetworkIndicator& operator=(const NetworkIndicator&) = delete;
  ~NetworkIndicator() { setOn(false); }

  bool isOn() const { return on_; }
  void setOn(bool on) {
    if (ui::Window* window = ui::Window::current(); std::exchange(on_, on) != on && window) {
      window->statusBar().setShowsNetworkActivity(on, this);
    }
  }

private:
  bool on_ = false;
};

}  // namespace velora::screens
