#pragma once

#include "net/oauth/oauth_token.h"

namespace velora::twitter {

/// The site, with the sign-in pages and the XML API.
QString mainAddress();
QString apiAddress();
/// The application's key and secret at Twitter.
net::OAuthClientKey consumerCredentials();

}  // namespace velora::twitter
