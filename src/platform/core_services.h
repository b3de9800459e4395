#pragma once

#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/notification_center.h"
#include "platform/options.h"
#include "platform/random_source.h"
#include "platform/secret_store.h"
#include "platform/user_defaults.h"
#include "platform/work_queue.h"

namespace velora::platform {

/// Owns the shared services that need no hardware. Make a run loop first, and keep it longer.
class CoreServices : public Shared<CoreServices> {
public:
  /// Throws `StartupError`.
  explicit CoreServices(Options options);

  const Options& options() const { return options_; }

  /// Calls `ready` once the secrets are known, which is when the application can launch. Under the virtual clock that
  /// is at once: tests leave the desktop's secret service alone.
  void whenReady(std::function<void()> ready);

private:
  Options options_;
  Folders folders_;
  LogFile log_;
  RandomSource random_;
  Localization localization_;
  NotificationCenter notifications_;
  UserDefaults defaults_;
  SecretStore secrets_;
  GlobalQueue globalQueue_;
};

}  // namespace velora::platform
