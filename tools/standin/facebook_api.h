#pragma once

#include "tools/standin/exchange.h"
#include "tools/standin/facebook_network.h"

namespace velora::standin {

/// Facebook's Graph API, and the one REST method that ends a session.
class FacebookApi : public Service {
public:
  explicit FacebookApi(FacebookNetwork& network) : network_(network) {}

  Response handle(const Request& request) override;

private:
  Response handleFor(MemberID user, const QStringList& path, const Request& request);
  Response friends(MemberID user, const Request& request) const;

  FacebookNetwork& network_;
};

}  // namespace velora::standin
