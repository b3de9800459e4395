#pragma once

#include "tools/standin/exchange.h"

namespace velora::standin {

/// The analytics server. It appends the target of each hit to a file, one a line, and `/hits` answers that file.
class TrackingService : public Service {
public:
  explicit TrackingService(QString hitsPath) : hitsPath_(std::move(hitsPath)) {}

  Response handle(const Request& request) override;

private:
  QString hitsPath_;
};

}  // namespace velora::standin
