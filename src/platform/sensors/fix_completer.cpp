#include "platform/sensors/fix_completer.h"

#include <cmath>

#include <QGeoCoordinate>

namespace velora::platform {
namespace {

// Over a single second the scatter of the positions is as large as the way covered.
constexpr double kBaselineSec = 4;
// A fix older than this says nothing about how the runner moves now.
constexpr double kMaxBaselineSec = 30;
// Any shorter way points wherever the scatter does.
constexpr double kMinCourseMeters = 0.5;
// Satellites place a receiver about half as well in height as on the ground. Some services never give the vertical
// accuracy, and the engine would take every such fix for a radio mast's.
constexpr double kVerticalPerHorizontalAccuracy = 2;
constexpr double kUnknown = -1;

void supply(double& field, double value) {
  if (!std::isfinite(field)) {
    field = value;
  }
}

}  // namespace

PositionFix FixCompleter::complete(PositionFix fix) {
  while ((recent_.size() > 1 && fix.utcSec - recent_[1].utcSec >= kBaselineSec) ||
         (!recent_.empty() && fix.utcSec - recent_.front().utcSec > kMaxBaselineSec)) {
    recent_.pop_front();
  }
  if (!recent_.empty() && fix.utcSec > recent_.front().utcSec) {
    const PositionFix& earlier = recent_.front();
    const QGeoCoordinate from(earlier.latitudeDegrees, earlier.longitudeDegrees);
    const QGeoCoordinate to(fix.latitudeDegrees, fix.longitudeDegrees);
    const double meters = from.distanceTo(to);
    supply(fix.speed, meters / (fix.utcSec - earlier.utcSec));
    supply(fix.course, meters >= kMinCourseMeters ? from.azimuthTo(to) : kUnknown);
  }
  supply(fix.speed, kUnknown);
  supply(fix.course, kUnknown);
  supply(fix.altitudeMeters, recent_.empty() ? 0 : recent_.back().altitudeMeters);
  supply(fix.horizAccuracyMeters, kUnknown);
  supply(fix.vertAccuracyMeters,
         fix.horizAccuracyMeters >= 0 ? fix.horizAccuracyMeters * kVerticalPerHorizontalAccuracy : kUnknown);
  recent_.push_back(fix);
  return fix;
}

}  // namespace velora::platform
