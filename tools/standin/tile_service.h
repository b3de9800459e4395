#pragma once

#include "tools/standin/exchange.h"

namespace velora::standin {

/// Map imagery at "/{z}/{x}/{y}.png": a made-up town of blocks, streets and parks.
class TileService : public Service {
public:
  Response handle(const Request& request) override;
};

}  // namespace velora::standin
