#pragma once

#include "tools/standin/exchange.h"
#include "tools/standin/social_directory.h"

namespace velora::standin {

class FacebookNetwork;
class TwitterNetwork;

/// The login service's web pages. Names and passwords are those of the stand-in's own social networks.
class SocialPages {
public:
  SocialPages(SocialDirectory& directory, FacebookNetwork& facebook, TwitterNetwork& twitter)
      : directory_(directory), facebook_(facebook), twitter_(twitter) {}

  static Response providerPage();
  /// Logs in or, with `addsConnection`, adds the identity to the user of the query's session.
  Response loginPage(const Request& request, bool addsConnection);

private:
  /// Null when the network does not know them.
  platform::Value identify(const QString& provider, const Request& request);
  platform::Value facebookIdentity(const QString& token, const QString& email) const;

  SocialDirectory& directory_;
  FacebookNetwork& facebook_;
  TwitterNetwork& twitter_;
};

}  // namespace velora::standin
