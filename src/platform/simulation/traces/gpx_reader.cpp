/*
 * Pulls track points out of the XML in one pass. The helpers throw nothing: they raise their
 * complaints on the XML reader, which ends the loop just as a syntax error does, and one check
 * after it turns either into a `TraceError`. Times stay absolute until all points are read.
 */
#include "platform/simulation/traces/gpx_reader.h"

#include <cmath>

#include <QDateTime>
#include <QXmlStreamReader>

#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

double numberOf(QXmlStreamReader& xml, QStringView text, const QString& what) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // An earlier error, such as one from reading the element's text, keeps its own message.
  if (xml.hasError()) {
    return value;
  }
  if (!ok || std::isnan(value)) {
    xml.raiseError(u"the %1 is not a number"_s.arg(what));
  } else if (std::isinf(value)) {
    xml.raiseError(u"the %1 is infinite"_s.arg(what));
  }
  return value;
}

double readTime(QXmlStreamReader& xml) {
  QDateTime time = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODateWithMs);
  // A time without a zone is taken as UTC with its digits unchanged, so the result does not depend
  // on the machine's zone.
  if (time.timeSpec() == Qt::LocalTime) {
    time.setTimeSpec(Qt::UTC);
  }
  if (!time.isValid() && !xml.hasError()) {
    xml.raiseError(u"the time is not in ISO 8601 form"_s);
  }
  return static_cast<double>(time.toMSecsSinceEpoch()) / 1000;
}

TracePoint readPoint(QXmlStreamReader& xml) {
  TracePoint point{{NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN}, xml.lineNumber()};
  // A missing attribute reads as empty text, which is not a number, so a point needs both
  // coordinates.
  const QXmlStreamAttributes attributes = xml.attributes();
  point.fix.latitudeDegrees = numberOf(xml, attributes.value(u"lat"_s), u"latitude"_s);
  point.fix.longitudeDegrees = numberOf(xml, attributes.value(u"lon"_s), u"longitude"_s);
  while (xml.readNextStartElement()) {
    if (xml.name() == u"time") {
      point.fix.utcSec = readTime(xml);
    } else if (xml.name() == u"ele") {
      point.fix.altitudeMeters = numberOf(xml, xml.readElementText(), u"elevation"_s);
    } else {
      // Each child must be consumed to its end for the loop to stop at the point's own end tag.
      // Skipping also keeps a "time" nested in some other element from being taken for the
      // point's.
      xml.skipCurrentElement();
    }
  }
  if (std::isnan(point.fix.utcSec) && !xml.hasError()) {
    xml.raiseError(u"the track point has no time"_s);
  }
  return point;
}

}  // namespace

std::vector<TracePoint> readGpxPoints(const QString& file, const QByteArray& text) {
  std::vector<TracePoint> points;
  QXmlStreamReader xml(text);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"trkpt") {
      points.push_back(readPoint(xml));
    }
  }
  if (xml.hasError()) {
    throw TraceError(file, xml.lineNumber(), xml.errorString());
  }
  // Copied first, because the loop sets the front point to 0. Points at 10:00:05 and 10:00:08
  // become 0 and 3.
  const double startSec = points.empty() ? 0 : points.front().fix.utcSec;
  for (TracePoint& point : points) {
    point.fix.utcSec -= startSec;
  }
  return points;
}

}  // namespace velora::platform
