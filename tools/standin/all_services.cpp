#include "platform/text.h"
#include "tools/standin/server.h"
#include "tools/standin/storage_service.h"
#include "tools/standin/tile_service.h"
#include "tools/standin/tracking_service.h"

namespace velora::standin {

void mountAllServices(Server& server) {
  server.mount<TrackingService>(u"analytics"_s, server.statePath(u"hits.log"_s));
  server.mount<StorageService>(u"storage"_s, server.statePath(u"storage"_s));
  server.mount<TileService>(u"tiles"_s);
}

}  // namespace velora::standin
