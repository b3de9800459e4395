#pragma once

#include "net/http/http_client.h"
#include "support/platform/test_platform.h"
#include "tools/standin/server.h"

namespace velora::test {

/// Every outside service, in this process and on a free port. Make it before the platform, and give that its
/// `options()`.
class TestStandin {
public:
  TestStandin();

  platform::Options options() const { return {.service = server.address()}; }

  TemporaryFolder state;
  standin::Server server;
};

/// A `TestPlatform` whose requests go to a stand-in of its own. Advancing the clock, even by 0, completes them.
struct OnlinePlatform {
  /// Makes requests stall, without the virtual clock waiting long for them.
  void stall(const QByteArray& targetPrefix, int times = standin::Faults::kUntilCleared);

  TestStandin standin;
  TestPlatform platform{standin.options()};
  bool online = true;
  net::HTTPClient client{[this] { return online; }};
};

}  // namespace velora::test
