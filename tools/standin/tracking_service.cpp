#include "tools/standin/tracking_service.h"

#include "platform/files.h"

namespace velora::standin {

Response TrackingService::handle(const Request& request) {
  if (request.path() == u"/hits") {
    return Response::text(200, platform::readFile(hitsPath_).value_or(QByteArray()));
  }
  if (!request.path().startsWith(u"/b/ss/")) {
    return Response::notFound();
  }
  // The two marks tell a whole query from one that was cut on its way.
  if (!request.rawQuery().startsWith("AQB=1&") || !request.rawQuery().endsWith("&AQE=1")) {
    return Response::text(400, "Incomplete hit");
  }
  QFile hits(hitsPath_);
  if (!hits.open(QIODevice::Append) || hits.write(request.target + '\n') < 0) {
    return Response::text(500, "Cannot store the hit");
  }
  return {};
}

}  // namespace velora::standin
