#pragma once

#include "tools/standin/exchange.h"

namespace velora::standin {

/// District outlines at "/maptiles/current/{z}/{x}_{y}/….PNG", with base-20 digit pairs: one tinted district a tile.
class DistrictTileService : public Service {
public:
  Response handle(const Request& request) override;
};

}  // namespace velora::standin
