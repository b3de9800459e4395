#pragma once

#include "tools/standin/exchange.h"
#include "tools/standin/facebook_network.h"

namespace velora::standin {

/// Facebook's web pages: the login at `/dialog/oauth`, and at `/feed` every post with a form to cheer it as a friend.
/// From a script: `/like?post=ID&name=NAME`, `/comment?post=ID&name=NAME&message=TEXT` and `/revoke`.
class FacebookPages : public Service {
public:
  explicit FacebookPages(const QString& statePathPrefix) : network_(statePathPrefix) {}

  FacebookNetwork& network() { return network_; }

  Response handle(const Request& request) override;

private:
  Response login(const Request& request);
  Response feed() const;

  FacebookNetwork network_;
};

}  // namespace velora::standin
