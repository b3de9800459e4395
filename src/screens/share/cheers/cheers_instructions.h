#pragma once

#include "platform/timer.h"
#include "ui/shell/screen.h"

namespace velora::platform {
class ClipPlayer;
}

namespace velora::screens {

/// Explains cheers, with one to listen to. Present it; it dismisses itself.
class CheersInstructions : public ui::Screen {
public:
  CheersInstructions();
  ~CheersInstructions() override;

protected:
  void viewDidLoad() override;

private:
  void hearTheCheer();

  std::unique_ptr<platform::ClipPlayer> hearCheerPlayer_;
  platform::Timer sessionEnd_;
};

}  // namespace velora::screens
