#include "platform/text.h"
#include "tools/standin/server.h"

namespace velora::standin {

void mountAllServices([[maybe_unused]] Server& server) {}

}  // namespace velora::standin
