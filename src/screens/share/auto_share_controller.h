#pragma once

#include "ui/shell/screen.h"

namespace velora::screens {

/// Offers to share every run on one network. Present it; it dismisses itself.
class AutoShareController : public ui::Screen {
public:
  enum class Network { Facebook, Twitter };

  explicit AutoShareController(Network network) : isFacebook_(network == Network::Facebook) {}

protected:
  void viewDidLoad() override;

private:
  void autoShareButtonPressed();

  bool isFacebook_;
};

}  // namespace velora::screens
