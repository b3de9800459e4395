#pragma once

#include "tools/standin/twitter_api.h"

namespace velora::standin {

/// Twitter's main host: the token exchange, the login and PIN pages, the API, and for people "/feed" and "/revoke".
class TwitterSite : public Service {
public:
  explicit TwitterSite(const QString& pathPrefix) : network_(pathPrefix) {}

  Response handle(const Request& request) override;
  TwitterNetwork& network() { return network_; }

  /// Sets the PIN's digits apart, so that no scanner finds them and the user has to copy them.
  bool spacesPin = false;

private:
  Response authorize(const Request& request);
  Response feed() const;

  TwitterNetwork network_;
  TwitterApi api_{network_};
};

}  // namespace velora::standin
