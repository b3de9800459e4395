/*
 * Streams a track into an XML file: writeGpx() opens the file and frames the document,
 * encodeSegments() splits the points at each resume, and encodePoint() writes a single point.
 * Write errors gather in the encoder and are asked for near the end, so the steps between do not
 * test their results.
 */
#include "engine/recording/gpx_writer.h"

#include <cmath>

#include "engine/base/engine_file.h"
#include "engine/base/text_conversion.h"
#include "engine/base/xml_encoder.h"

namespace velora::engine {
namespace {

constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/1/1";
constexpr int kDecimals = 10;

void encodePoint(XmlEncoder& xml, const LocationData& point) {
  xml.startElem("trkpt");
  xml.setAttr("lat", formatFixed(point.location.latitudeDegrees, kDecimals));
  xml.setAttr("lon", formatFixed(point.location.longitudeDegrees, kDecimals));
  xml.setData("ele", formatFixed(point.location.altitudeMeters, kDecimals));
  xml.setData("time", formatIsoTime(point.baseTimeUtcSec));
  xml.endElem();
}

void encodeSegments(XmlEncoder& xml, std::span<const LocationRecord> track) {
  xml.setUsesCdata(false);
  xml.startElem("trkseg");
  double lastWholeSec = 0;
  for (const LocationRecord& record : track) {
    const LocationData& point = record.locationData;
    // After a point at 100.0 another at 100.0 is skipped, while one at 100.5 is written and leaves
    // 100 as the second to compare with.
    if (point.baseTimeUtcSec == lastWholeSec) {
      continue;
    }
    lastWholeSec = std::trunc(point.baseTimeUtcSec);
    // The first point may carry the resume flag too, but its segment is already open, and
    // splitting there would leave an empty one.
    if (&record != &track.front() && (point.statusFlags & LocationStatus::kFirstAfterResume) != 0) {
      xml.endElem();
      xml.startElem("trkseg");
    }
    encodePoint(xml, point);
  }
  xml.endElem();
}

}  // namespace

bool writeGpx(const std::filesystem::path& path, const GpxHeader& header, std::span<const LocationRecord> track) {
  EngineFile file(path, EngineFile::OpenMode::Write);
  if (!file.isOpen()) {
    return false;
  }
  XmlEncodeToFile xml(file);
  xml.open();
  xml.startElem("gpx");
  xml.setAttr("xmlns", kGpxNamespace);
  if (header.creator) {
    xml.setAttr("creator", *header.creator);
  }
  if (header.version) {
    xml.setAttr("version", *header.version);
  }
  xml.startElem("trk");
  xml.setElementDataString("name", header.name);
  xml.setElementDataString("desc", header.description);
  encodeSegments(xml, track);
  xml.endElem();
  // A document with a hole in it is left unclosed, so that no reader takes it for whole.
  if (xml.hasWriteError()) {
    return false;
  }
  xml.endElem();
  // The last closing tag can fail as well, so the encoder is asked again after the file is closed.
  return file.close() && !xml.hasWriteError();
}

}  // namespace velora::engine
