#include "support/standin/test_standin.h"

namespace velora::test {

TestStandin::TestStandin() : server(toQString(state.path())) {
  standin::mountAllServices(server);
  if (!server.listen(0)) {
    throw std::runtime_error("the stand-in cannot listen");
  }
}

void OnlinePlatform::stall(const QByteArray& targetPrefix, int times) {
  standin.server.faults().add(targetPrefix, standin::Fault::Stall, times);
  // The shorter patience stays set after this call, for later requests too.
  platform.loop.setPatience(std::chrono::seconds(1));
}

}  // namespace velora::test
