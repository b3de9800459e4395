/*
 * Declares the maker of HTTP sessions built on Qt's network classes.
 */
#pragma once

#include "platform/network/network_backend.h"

namespace velora::platform {

std::unique_ptr<HTTPSession> makeQtHTTPSession();

}  // namespace velora::platform
