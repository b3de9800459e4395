/*
 * Turns a GPX route into two parallel lists, the points and the speed in km/h at each, so that
 * equal indexes belong together. All segments add to the same lists in document order, but each
 * starts with no last place or time, which keeps a pause between them from counting as slow
 * movement. Text that cannot be parsed gives empty lists.
 */
#include "tools/standin/run_detail.h"

#include <QDateTime>
#include <QGeoCoordinate>

#include "net/xml/xml_element.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;

namespace {

constexpr double kKilometersPerHourPerMeterPerSec = 3.6;

void addSegment(const net::XmlElement& segment, Array& waypoints, Array& speeds) {
  QGeoCoordinate lastPlace;
  QDateTime lastTime;
  for (const net::XmlElement* point : segment.findAll(u"trkpt"_s)) {
    const QGeoCoordinate place(point->attribute(u"lat"_s).value_or(QString()).toDouble(),
                               point->attribute(u"lon"_s).value_or(QString()).toDouble());
    const QDateTime time = QDateTime::fromString(point->textOf(u"time"_s), Qt::ISODateWithMs);
    // Skipped before anything is stored, so both lists stay equally long and the next speed is
    // measured from the last valid point.
    if (!place.isValid()) {
      continue;
    }
    // The first point after a pause has no speed of its own, and keeps the last one.
    double speed = speeds.empty() ? 0 : speeds.back().toDouble();
    // An invalid time makes msecsTo give 0, which covers the first point of a segment; equal or
    // backward times fail the test too, and the point repeats the previous speed. Otherwise 10 m
    // in 4 s is 2.5 m/s, or 9 km/h.
    if (const double seconds = static_cast<double>(lastTime.msecsTo(time)) / 1000; seconds > 0) {
      speed = lastPlace.distanceTo(place) / seconds * kKilometersPerHourPerMeterPerSec;
    }
    waypoints.emplace_back(Dictionary{{u"lat"_s, place.latitude()}, {u"lon"_s, place.longitude()}});
    speeds.emplace_back(speed);
    lastPlace = place;
    lastTime = time;
  }
}

}  // namespace

Dictionary runDetail(const QByteArray& gpx) {
  Array waypoints;
  Array speeds;
  if (const auto document = net::parseXml(gpx)) {
    for (const net::XmlElement* segment : document->findAll(u"trkseg"_s)) {
      addSegment(*segment, waypoints, speeds);
    }
  }
  const Dictionary interval{{u"type"_s, "SPEED"}, {u"intervalValue"_s, 1}, {u"values"_s, speeds}};
  return {{u"geo"_s, Dictionary{{u"waypoints"_s, waypoints}}},
          {u"details"_s, Dictionary{{u"intervals"_s, Array{interval}}}}};
}

}  // namespace velora::standin
