#include "platform/simulation/traces/trace_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/file_name.h"
#include "platform/files.h"
#include "platform/sensors/fix_completer.h"
#include "platform/simulation/traces/csv_reader.h"
#include "platform/simulation/traces/gpx_reader.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

// What a receiver reports under open sky.
constexpr double kAssumedAccuracyMeters = 5;

// Watches that save memory skip up to this long on a straight; the receiver saw the runner all the while.
constexpr double kSkippedGapSec = 10;
// A gap of several times the trace's usual one is a tunnel or a pause, and is replayed as silence.
constexpr double kDropoutPerUsualGap = 3;
// However sparse the trace, a straight line over more than this is not the way anyone ran.
constexpr double kMaxBridgedGapSec = 120;

// A replay begins at t = 0 and no sensor hands over what it read before it was started, so an earlier time would be
// lost without a word; it means the times are counted from somewhere else, which only the runner can mend.
constexpr QStringView kBeforeTheStart = u"the time is before the start; times are seconds from the start";

// The engine counts a run's time in milliseconds of 32 bits, which go round after some 49.7 days. No run lasts so
// long: a later time is a slip, such as milliseconds or a date in the time column, and the replay would wait for it
// without a word and fall silent from the row before.
constexpr double kLatestSec = std::numeric_limits<std::uint32_t>::max() / 1000.0;

/// By the bytes of its name, which need not be UTF-8: traces copied from older systems keep such names.
QByteArray contentsOf(const QString& path) {
  QString why;
  const std::optional<QByteArray> text = readNamedFile(path, &why);
  if (!text) {
    throw TraceError(path, 0, u"cannot be read: "_s + why);
  }
  const QByteArray byteOrderMark("\xEF\xBB\xBF");
  return text->startsWith(byteOrderMark) ? text->sliced(byteOrderMark.size()) : *text;
}

std::vector<TracePoint> readCsvPoints(const QString& file, const QByteArray& text) {
  CsvReader csv(file, text);
  const qsizetype t = csv.column("t");
  const qsizetype lat = csv.column("lat");
  const qsizetype lon = csv.column("lon");
  const auto cell = [&](const char* name) { return csv.optionalNumber(csv.findColumn(name)); };
  std::vector<TracePoint> points;
  while (csv.nextRow()) {
    points.push_back({{csv.number(t), csv.number(lat), csv.number(lon), cell("alt"), cell("hacc"), cell("vacc"),
                       cell("speed"), cell("course")},
                      csv.line()});
  }
  return points;
}

/// Of points with the same time the first is kept.
std::vector<PositionFix> checkedFixes(const QString& file, const std::vector<TracePoint>& points, const TraceSpan& span,
                                      bool isCsv) {
  std::vector<PositionFix> fixes;
  for (auto [fix, line] : points) {
    if (std::abs(fix.latitudeDegrees) > 90 || std::abs(fix.longitudeDegrees) > 180) {
      throw TraceError(file, line, u"the position is out of range"_s);
    }
    if (!fixes.empty() && fix.utcSec < fixes.back().utcSec) {
      throw TraceError(file, line, u"the time runs backwards"_s);
    }
    if (fix.utcSec < 0) {
      throw TraceError(file, line, kBeforeTheStart.toString());
    }
    if (fix.utcSec > span.latestSec) {
      throw TraceError(file, line, span.problemIn(isCsv));
    }
    if (std::isnan(fix.horizAccuracyMeters)) {
      fix.horizAccuracyMeters = kAssumedAccuracyMeters;
    }
    if (fixes.empty() || fix.utcSec > fixes.back().utcSec) {
      fixes.push_back(fix);
    }
  }
  if (fixes.empty()) {
    throw TraceError(file, 0, u"the trace has no points"_s);
  }
  return fixes;
}

double longestBridgedGapSec(const std::vector<PositionFix>& fixes) {
  std::vector<double> gaps;
  for (size_t i = 1; i < fixes.size(); ++i) {
    gaps.push_back(fixes[i].utcSec - fixes[i - 1].utcSec);
  }
  std::ranges::sort(gaps);
  const double usualGap = gaps.empty() ? 0 : gaps[(gaps.size() - 1) / 2];
  return std::clamp(usualGap * kDropoutPerUsualGap, kSkippedGapSec, kMaxBridgedGapSec);
}

PositionFix between(const PositionFix& from, const PositionFix& to, double fraction) {
  const double eastwardDegrees = std::remainder(to.longitudeDegrees - from.longitudeDegrees, 360);
  PositionFix fix = from;
  fix.utcSec = std::lerp(from.utcSec, to.utcSec, fraction);
  fix.latitudeDegrees = std::lerp(from.latitudeDegrees, to.latitudeDegrees, fraction);
  fix.longitudeDegrees = std::remainder(from.longitudeDegrees + eastwardDegrees * fraction, 360);
  fix.altitudeMeters = std::lerp(from.altitudeMeters, to.altitudeMeters, fraction);
  fix.speed = NAN;
  fix.course = NAN;
  return fix;
}

/// About one complete fix a second, except in dropouts.
std::vector<PositionFix> asFromReceiver(const std::vector<PositionFix>& recorded) {
  const double longestBridged = longestBridgedGapSec(recorded);
  FixCompleter completer;
  std::vector<PositionFix> fixes{completer.complete(recorded.front())};
  for (size_t i = 1; i < recorded.size(); ++i) {
    const double gapSec = recorded[i].utcSec - recorded[i - 1].utcSec;
    const int hops = gapSec <= longestBridged ? static_cast<int>(std::lround(gapSec)) : 1;
    for (int hop = 1; hop < hops; ++hop) {
      fixes.push_back(completer.complete(between(recorded[i - 1], recorded[i], static_cast<double>(hop) / hops)));
    }
    fixes.push_back(completer.complete(recorded[i]));
  }
  return fixes;
}

}  // namespace

TraceSpan longestRun() {
  return {kLatestSec, u"the time is later than the longest run, some 49 days from the start"_s};
}

QString TraceSpan::problemIn(bool isCsv) const {
  return isCsv && !csvAdvice.isEmpty() ? problem + u"; "_s + csvAdvice : problem;
}

TraceError::TraceError(const QString& file, qint64 line, const QString& problem)
    : StartupError(readableFileName(file) + (line > 0 ? u":%1: "_s.arg(line) : u": "_s) + problem) {}

std::vector<AccelerationSample> readAccelerationTrace(const QString& file, const TraceSpan& span) {
  CsvReader csv(file, contentsOf(file));
  const qsizetype t = csv.column("t");
  const qsizetype x = csv.column("x");
  const qsizetype y = csv.column("y");
  const qsizetype z = csv.column("z");
  std::vector<AccelerationSample> samples;
  while (csv.nextRow()) {
    const auto sample = sampleFromMetersPerSec2(csv.number(t), csv.number(x), csv.number(y), csv.number(z));
    if (!samples.empty() && sample.timestamp < samples.back().timestamp) {
      csv.fail(u"the time runs backwards"_s);
    }
    if (sample.timestamp < 0) {
      csv.fail(kBeforeTheStart.toString());
    }
    if (sample.timestamp > span.latestSec) {
      csv.fail(span.problemIn(true));
    }
    samples.push_back(sample);
  }
  if (samples.empty()) {
    throw TraceError(file, 0, u"the trace has no samples"_s);
  }
  return samples;
}

std::vector<PositionFix> readPositionTrace(const QString& file, const TraceSpan& span) {
  const QByteArray text = contentsOf(file);
  const bool isXml = text.trimmed().startsWith('<');
  return asFromReceiver(
      checkedFixes(file, isXml ? readGpxPoints(file, text) : readCsvPoints(file, text), span, !isXml));
}

}  // namespace velora::platform
