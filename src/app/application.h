#pragma once

#include "app/launch_options.h"
#include "platform/core_services.h"
#include "platform/hardware/hardware_services.h"
#include "ui/dialogs/dialog.h"
#include "ui/shell/window.h"

namespace velora::app {

class Services;
class Storage;
class VeloraAppDelegate;

/// The whole running application: the platform's services, ours, the window and what it shows. The program, the driver
/// and tests each make one, on a run loop that they keep longer.
class Application {
public:
  /// Shows nothing until `launch`. For `traceStart` see `HardwareServices`. Throws `StartupError`.
  explicit Application(const platform::Options& options, std::optional<platform::Date> traceStart = std::nullopt);
  /// Terminates in good order, unless that has happened already.
  ~Application();

  /// Opens the window, on the virtual clock at once and otherwise as soon as the platform is ready.
  void launch(LaunchOptions launchOptions = {});

  ui::Window& window() { return window_; }

private:
  class FirstFrame;

  void openWindow();
  void watchAccelerometer();

  platform::CoreServices core_;
  platform::HardwareServices hardware_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Services> services_;
  ui::Window window_;
  std::unique_ptr<VeloraAppDelegate> delegate_;
  std::unique_ptr<FirstFrame> firstFrame_;
  /// While it shows.
  QPointer<ui::Dialog> accelerometerAlert_;
};

}  // namespace velora::app
