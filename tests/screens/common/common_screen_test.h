#pragma once

#include "model/settings/settings.h"
#include "net/http/http_client.h"
#include "platform/text.h"
#include "services/analytics/usage_tracker.h"
#include "support/ui/test_window.h"

namespace velora::screens {

/// A window, the registered settings and a tracker that reaches nobody.
class CommonScreenTest : public test::WindowTest {
protected:
  CommonScreenTest() { model::registerDefaultSettings(); }

  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  net::HTTPClient http;
  analytics::UsageTracker tracker{platform::DeviceFacts{}};
};

}  // namespace velora::screens
