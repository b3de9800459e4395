/*
 * Builds route points with position, distance, speed and speed percentile from two kinds of
 * source. For a recording, the display context is fitted to a small screen and its fragments are
 * turned back into coordinates and timed. A run detail brings waypoints and a separate speed
 * series, which may differ in length and is therefore spread over the waypoints. Both ways smooth
 * the speeds first and then rank them between the slowest and the fastest.
 */
#include "screens/map/map_points_provider.h"

#include <numeric>

#include <QStringDecoder>

#include "engine/recording/activity_recording.h"
#include "model/settings/units.h"
#include "net/json/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

using platform::Value;
using Speeds = std::vector<double>;

constexpr engine::ViewSize kScreenSize{320, 480};
// How many neighbours on each side a speed is averaged with.
constexpr size_t kRecordingSmoothing = 3;
constexpr size_t kFileSmoothing = 2;

// Near the ends the window is cut short: with a reach of 2, the values 1 to 6 give 2 at index 0,
// from three values, and 4 at index 3, from five. Subtracting the smaller of index and reach keeps
// the unsigned index from wrapping.
Speeds smoothed(const Speeds& raw, size_t reach) {
  Speeds means;
  for (size_t index = 0; index < raw.size(); ++index) {
    const auto first = raw.begin() + (index - std::min(index, reach));
    const auto end = raw.begin() + std::min(index + reach + 1, raw.size());
    means.push_back(std::accumulate(first, end, 0.0) / (end - first));
  }
  return means;
}

/// A run at one speed throughout counts as fast.
double percentile(double speed, double slowest, double fastest) {
  // With equal limits this is 0 / 0, which is not a number; the comparison below is then false and
  // gives 1.
  const double quotient = (speed - slowest) / (fastest - slowest);
  return quotient < 1 ? quotient : 1;
}

/// Also of a number that was sent as a text.
std::optional<double> finiteNumber(const Value& value) {
  bool isNumber = value.isNumber();
  const double number = value.isText() ? value.toText().toDouble(&isNumber) : value.toDouble();
  return isNumber && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

RoutePoints waypointsOf(const Value& detail) {
  RoutePoints points;
  for (const Value& waypoint : detail[u"geo"_s][u"waypoints"_s].toArray()) {
    const auto latitude = finiteNumber(waypoint[u"lat"_s]);
    const auto longitude = finiteNumber(waypoint[u"lon"_s]);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
      continue;
    }
    GPXPoint point{.coordinate = {*latitude, *longitude}};
    // Measured to the last waypoint kept, so a rejected one leaves no gap in the total.
    point.distanceToPrevious = points.empty() ? 0 : point.distanceToPoint(points.back());
    points.push_back(point);
  }
  return points;
}

Value lastSeries(const Value& detail, const QString& type) {
  const platform::Array& intervals = detail[u"details"_s][u"intervals"_s].toArray();
  // Walks backwards, so that of several series with one type the last is taken.
  const auto series = std::find_if(intervals.rbegin(), intervals.rend(),
                                   [&](const Value& entry) { return entry[u"type"_s].toText() == type; });
  return series == intervals.rend() ? Value() : *series;
}

std::vector<double> valuesOf(const Value& series) {
  std::vector<double> values;
  for (const Value& value : series[u"values"_s].toArray()) {
    // A value that is no number becomes 0 instead of being dropped, which would shift the later
    // values in time.
    values.push_back(finiteNumber(value).value_or(0));
  }
  return values;
}

Speeds rawSpeedsOf(const Value& detail) {
  Speeds speeds;
  const auto kilometersPerHour = valuesOf(lastSeries(detail, u"SPEED"_s));
  for (size_t index = 1; index < kilometersPerHour.size(); ++index) {
    speeds.push_back(model::metersFromKilometers(kilometersPerHour[index]) / model::kSecondsPerHour);
  }
  const Value timeSeries = lastSeries(detail, u"TIME"_s);
  const int intervalSec = timeSeries[u"intervalValue"_s].toInt();
  // The fallback takes the values as the distance so far at fixed intervals and subtracts
  // neighbours: from 1.00 to 1.03 kilometres in 10 seconds gives 3 metres per second.
  if (speeds.empty() && intervalSec > 0) {
    const auto kilometers = valuesOf(timeSeries);
    for (size_t index = 1; index < kilometers.size(); ++index) {
      speeds.push_back(model::metersFromKilometers(kilometers[index] - kilometers[index - 1]) / intervalSec);
    }
  }
  return speeds;
}

/// The speed at one of `count` places that are spread evenly over the series.
double interpolated(const Speeds& speeds, size_t place, size_t count) {
  // Needs at least one speed, or the unsigned size minus 1 would wrap.
  const size_t last = speeds.size() - 1;
  // With five speeds and four points, place 1 falls at 4 * 1 / 3 = 1.33, so the result is
  // speeds[1] plus a third of the step to speeds[2]. A single point takes the first speed.
  const float position = count > 1 ? static_cast<float>(last * place) / static_cast<float>(count - 1) : 0;
  const size_t below = std::min(static_cast<size_t>(position), last);
  const size_t above = std::min(static_cast<size_t>(std::ceil(position)), last);
  return speeds[below] + (static_cast<double>(position) - below) * (speeds[above] - speeds[below]);
}

/// The run's own distance at a moment, from its snapshots in order.
double metersAt(std::span<const engine::ActivitySnapshot> progress, double durationSec) {
  const auto secondsOf = [](const engine::ActivitySnapshot& snapshot) { return snapshot.cumulative.durationSec; };
  const auto after = std::ranges::upper_bound(progress, durationSec, {}, secondsOf);
  // Moments outside the snapshots take the first or the last distance. The progress must not be
  // empty.
  if (after == progress.begin() || after == progress.end()) {
    return (after == progress.end() ? progress.back() : progress.front()).cumulative.distanceMeters;
  }
  const auto before = std::prev(after);
  // The snapshot before is at or below the moment and the one after is above it, so the divisor is
  // positive. With 30 metres at 10 seconds and 50 at 20, second 15 gives 40.
  return std::lerp(before->cumulative.distanceMeters, after->cumulative.distanceMeters,
                   (durationSec - secondsOf(*before)) / (secondsOf(*after) - secondsOf(*before)));
}

}  // namespace

RoutePoints MapPointsProvider::pointsFromRecording(engine::ActivityRecording& recording) {
  const auto context = recording.createDisplayContext();
  if (!context) {
    return {};
  }
  return pointsFromDisplayContext(*context, recording.getSnapshotsByDuration(engine::SnapshotResolution::TenSeconds, 0,
                                                                             recording.getSummary().durationSec));
}

RoutePoints MapPointsProvider::pointsFromDisplayContext(engine::ActivityRecordingDisplayContext& context,
                                                        std::span<const engine::ActivitySnapshot> progress) {
  ui::MapViewport map({kScreenSize.width, kScreenSize.height});
  map.setRegion(context.suggestRegion(kScreenSize));
  // The map's own region, since it cannot zoom in as far as the context may suggest for a few steps.
  context.setViewport(map.region(), {{}, kScreenSize});
  const auto pointAt = [&](engine::ViewPoint point) { return GPXPoint{map.coordinateForPoint({point.x, point.y})}; };

  RoutePoints points;
  Speeds speeds;
  double metersRun = 0;
  for (const auto& element : context.getDisplayFragments()) {
    GPXPoint point = pointAt(element.start);
    point.distanceToPrevious = point.distanceToPoint(pointAt(element.end));
    // Written as a negation so that a distance that is not a number is skipped too.
    if (!(point.distanceToPrevious > 0)) {
      continue;
    }
    const double seconds = element.endTime - element.startTime;
    const double speedBefore = speeds.empty() ? 0 : speeds.back();
    // The speed comes from the length on the map, before progress replaces that length below. A
    // fragment without duration repeats the last speed, or 0 at the start.
    speeds.push_back(seconds > 0 ? point.distanceToPrevious / seconds : speedBefore);
    // The thinned track cuts every corner: measured along it, a marathon would end before its last markers.
    if (!progress.empty()) {
      // metersRun advances only at kept points, so the metres of a skipped fragment go to the next
      // one. Totals of 30 and then 80 give 30 and 50.
      point.distanceToPrevious = std::max(metersAt(progress, element.endTime) - metersRun, 0.0);
      metersRun += point.distanceToPrevious;
    }
    points.push_back(point);
  }
  // The search for the extremes below needs at least one element.
  if (points.empty()) {
    return points;
  }
  speeds = smoothed(speeds, kRecordingSmoothing);
  const auto [slowest, fastest] = std::ranges::minmax(speeds);
  for (size_t index = 0; index < points.size(); ++index) {
    points[index].speed = speeds[index];
    points[index].speedPercentile = percentile(speeds[index], slowest, fastest);
  }
  return points;
}

RoutePoints MapPointsProvider::pointsFromFile(const QString& fileName) {
  if (!platform::isPlainFileName(fileName)) {
    return {};
  }
  const QByteArray bytes = platform::readFile(platform::Folders::shared().caches(fileName)).value_or(QByteArray());
  // Without a recognisable byte order mark the text is read as UTF-8.
  QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  return pointsFromRunDetail(net::jsonValue(QString(decoder.decode(bytes)).toUtf8()));
}

RoutePoints MapPointsProvider::pointsFromRunDetail(const Value& detail) {
  RoutePoints points = waypointsOf(detail);
  const Speeds speeds = smoothed(rawSpeedsOf(detail), kFileSmoothing);
  if (speeds.empty()) {
    return points;
  }
  const double slowest = std::ranges::min(speeds);
  // Above zero, so that a run without any speed counts as slow.
  const double fastest = std::max(std::ranges::max(speeds), std::numeric_limits<double>::min());
  for (size_t index = 0; index < points.size(); ++index) {
    points[index].speed = interpolated(speeds, index, points.size());
    points[index].speedPercentile = percentile(points[index].speed, slowest, fastest);
  }
  return points;
}

bool MapPointsProvider::pointsHavePaceInfo(const RoutePoints& points) {
  return std::ranges::any_of(points, [](const GPXPoint& point) { return point.speed > 0; });
}

}  // namespace velora::screens
