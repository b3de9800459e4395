/*
 * Declares the maker of network watches built on Qt's network information.
 */
#pragma once

#include "platform/network/network_backend.h"

namespace velora::platform {

std::unique_ptr<NetworkWatch> watchQtNetwork(std::function<void(NetworkLink)> changed);

}  // namespace velora::platform
