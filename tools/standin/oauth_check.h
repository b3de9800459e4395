#pragma once

#include "tools/standin/exchange.h"

namespace velora::standin {

/// The decoded items of an "OAuth" Authorization header.
Parameters oauthParameters(const Request& request);

/// Checks an HMAC-SHA1 signature by RFC 5849. It shares no code with the application's signer, so that a mistake there
/// is not repeated here.
bool hasValidSignature(const Request& request, const QString& consumerSecret, const QString& tokenSecret);

}  // namespace velora::standin
