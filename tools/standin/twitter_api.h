#pragma once

#include "tools/standin/twitter_network.h"

namespace velora::standin {

/// The status update, in XML and JSON, and the user's timeline.
class TwitterApi : public Service {
public:
  explicit TwitterApi(TwitterNetwork& network) : network_(network) {}

  Response handle(const Request& request) override;

private:
  Response update(const Request& request, const QString& username);
  Response timeline(const Request& request, const QString& username) const;

  TwitterNetwork& network_;
};

}  // namespace velora::standin
