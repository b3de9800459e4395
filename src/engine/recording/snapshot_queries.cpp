/*
 * Replays a run's records in order and turns them into snapshots along a time window, a duration
 * window or at one distance. Each query builds its own Walk, moves it forward with rising limits,
 * sets what the records alone don't give, and calls emit for the snapshot. byDuration takes speed,
 * distance, calories and active time from calculateTimeSlots, while byTime sums them from the
 * records. atDistance reads the hybrid records itself and leaves the walk only the steps and
 * locations.
 */
#include "engine/recording/snapshot_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/recording/summary_arithmetic.h"
#include "engine/recording/time_slots.h"

namespace velora::engine {
namespace {

// Two months at the finest resolution. Only a wrong clock or a wrong argument asks for more, and would exhaust memory.
constexpr double kMaxIntervals = 500'000;
// The records' distances need not add up to the last bit of the total.
constexpr double kRoundingMeters = 1e-6;

enum class Axis { Duration, Utc };

double utcSecOf(const StepRecord& record) {
  return record.stepData.baseTimeUtcSec;
}

double utcSecOf(const HybridDataRecord& record) {
  return record.hybridData.baseTimeUtcSec;
}

double utcSecOf(const LocationRecord& record) {
  return record.locationData.baseTimeUtcSec;
}

/// Goes through a run once, gathering what it passes into a snapshot.
class Walk {
public:
  // The spans are copies that takeBefore shortens, so the run stays whole for the next query; the
  // records themselves must outlive the walk.
  Walk(const RecordedRun& run, Axis axis, double startUtcSec)
      : axis_(axis), steps_(run.steps), hybrids_(run.hybrids), locations_(run.locations) {
    totals.startTimeUtcSec = startUtcSec;
  }

  // Limits must not fall from one call to the next: passed records are gone, and a lower limit
  // takes nothing back.
  void passStepsAndLocations(double limit) {
    for (const StepRecord& record : takeBefore(steps_, limit)) {
      addStep(totals, record.stepData);
      moment.cadenceStepsPerMin = record.stepData.cadenceStepsPerMin;
    }
    // Only the last place passed matters; without a new one the previous place stays.
    if (const auto passed = takeBefore(locations_, limit); !passed.empty()) {
      moveTo(passed.back());
    }
  }

  void passHybrids(double limit) {
    for (const HybridDataRecord& record : takeBefore(hybrids_, limit)) {
      totals.distanceMeters += record.hybridData.distanceMeters;
      totals.calories += record.hybridData.calories;
      totals.durationSec = std::max(totals.durationSec, record.durationSec);
      moment.speedMetersPerSec = record.hybridData.speedMetersPerSec;
    }
  }

  // Shows the first place at or after the window's start without consuming it, so that the first
  // snapshot has a place even when no location came before.
  void lookAheadToNextLocation() {
    if (!locations_.empty()) {
      moveTo(locations_.front());
    }
  }

  /// Place and totals carry over into the next snapshot; speed and cadence need records of its own.
  ActivitySnapshot emit() {
    ActivitySnapshot snapshot = ActivitySnapshot::from(moment, totals);
    moment.cadenceStepsPerMin = 0;
    moment.speedMetersPerSec = 0;
    return snapshot;
  }

  ActivitySnapshotData moment;
  ActivitySummaryData totals;

private:
  template <typename Record>
  std::span<const Record> takeBefore(std::span<const Record>& rest, double limit) const {
    // Stops at the first record at or past the limit, which relies on records in ascending order.
    // A record exactly at the limit waits for the next call: with limit 20, one at 19.9 is taken
    // and one at 20 is not.
    const auto end = std::ranges::find_if(rest, [&](const Record& record) {
      return (axis_ == Axis::Utc ? utcSecOf(record) : record.durationSec) >= limit;
    });
    const std::span<const Record> taken(rest.begin(), end);
    rest = rest.subspan(taken.size());
    return taken;
  }

  void moveTo(const LocationRecord& record) {
    moment.locationData = record.locationData;
    moment.gpsSignalStrength = record.locationData.signalLevel;
  }

  Axis axis_;
  std::span<const StepRecord> steps_;
  std::span<const HybridDataRecord> hybrids_;
  std::span<const LocationRecord> locations_;
};

}  // namespace

std::vector<ActivitySnapshot> SnapshotQueries::byTime(SnapshotResolution resolution, double startUtcSec,
                                                      double endUtcSec) const {
  const double intervalSec = timeIntervalForResolution(resolution);
  // Rounding up covers the end: a window of 25 s at 10 s gives 3 intervals, so snapshots at 0, 10,
  // 20 and 30 s after the start.
  const double intervals = std::ceil((endUtcSec - startUtcSec) / intervalSec);
  // Negated as a whole so that NaN, for which each comparison is false, also gives an empty
  // series.
  if (!(startUtcSec <= endUtcSec && intervals <= kMaxIntervals)) {
    return {};
  }
  // What lies before the window is passed without a snapshot, so the totals of the first one
  // already hold it.
  Walk walk(run_, Axis::Utc, startUtcSec);
  walk.passStepsAndLocations(startUtcSec);
  walk.passHybrids(startUtcSec);
  walk.lookAheadToNextLocation();

  std::vector<ActivitySnapshot> series;
  for (int index = 0; index <= intervals; ++index) {
    walk.totals.durationSec = index * intervalSec;
    walk.moment.timeUtcSec = startUtcSec + index * intervalSec;
    walk.passStepsAndLocations(walk.moment.timeUtcSec);
    walk.passHybrids(walk.moment.timeUtcSec);
    series.push_back(walk.emit());
  }
  return series;
}

std::vector<ActivitySnapshot> SnapshotQueries::byDuration(SnapshotResolution resolution, double startSec,
                                                          double endSec) const {
  const double intervalSec = timeIntervalForResolution(resolution);
  const double runSec = std::max(run_.totals.durationSec, 0.0);
  if (!(std::max(startSec, 0.0) <= endSec && runSec / intervalSec <= kMaxIntervals)) {
    return {};
  }
  // The slot strictly after a time: at 10 s, both 20 s and 25 s give slot 3.
  const auto firstSlotAfter = [intervalSec](double sec) { return static_cast<std::size_t>(sec / intervalSec) + 1; };
  // Slots count from 0, so the last index needs one more element. A run of 25 s gets 4 slots: 0,
  // 10, 20 and 30 s.
  const auto slots = calculateTimeSlots(run_.hybrids, run_.totals, firstSlotAfter(runSec) + 1, intervalSec);
  // The end is cut to the run before the division, which keeps the index within the slots however
  // large endSec is.
  const std::size_t lastSlot = firstSlotAfter(std::min(endSec, runSec));

  Walk walk(run_, Axis::Duration, run_.totals.startTimeUtcSec);
  std::vector<ActivitySnapshot> series;
  // Starts at slot 0 even for a later window, because step counts build up from the run's
  // beginning.
  for (std::size_t index = 0; index <= lastSlot; ++index) {
    const double slotSec = static_cast<double>(index) * intervalSec;
    walk.passStepsAndLocations(slotSec);
    walk.moment.speedMetersPerSec = slots[index].speedMetersPerSec;
    walk.totals.distanceMeters = slots[index].distanceMeters;
    walk.totals.calories = slots[index].calories;
    // Replaces the active time that addStep has just summed, so it has to follow the pass.
    walk.totals.activeTimeSec = slots[index].activeTimeSec;
    walk.totals.durationSec = std::min(slotSec, runSec);
    walk.moment.timeUtcSec = utcSecAtDuration(walk.totals.durationSec);
    // The snapshot is taken even when it is dropped, since emit also clears speed and cadence for
    // the next slot. With a start of 25 s at 10 s, slot 10 is dropped and slot 20 is the first
    // kept.
    if (ActivitySnapshot snapshot = walk.emit(); slotSec + intervalSec > startSec) {
      series.push_back(std::move(snapshot));
    }
  }
  return series;
}

// Finds the last interval that began before this duration and adds the duration to that interval's
// offset. With intervals starting at 1000 (0 s before it) and 1100 (60 s before it), 70 s gives
// 1040 + 70 = 1110. Exactly 60 s still belongs to the first and gives 1060, the moment the pause
// began.
double SnapshotQueries::utcSecAtDuration(double durationSec) const {
  double offsetSec = run_.totals.startTimeUtcSec;
  for (const RecordingEventData& interval : run_.intervals) {
    if (interval.cumulativeSec >= durationSec) {
      break;
    }
    offsetSec = interval.startTimeUtcSec - interval.cumulativeSec;
  }
  return offsetSec + durationSec;
}

std::optional<ActivitySnapshot> SnapshotQueries::atDistance(double meters) const {
  // NaN fails the comparison too and gives no snapshot.
  if (!(meters <= run_.totals.distanceMeters)) {
    return std::nullopt;
  }
  Walk walk(run_, Axis::Duration, run_.totals.startTimeUtcSec);
  walk.moment.timeUtcSec = run_.totals.startTimeUtcSec;
  double previousUtcSec = run_.totals.startTimeUtcSec;
  double previousSec = 0;
  for (const auto& [update, durationSec] : run_.hybrids) {
    const double remaining = meters - walk.totals.distanceMeters;
    if (remaining <= 0) {
      break;
    }
    // Keeps zero out of the division below. As previousSec stays put, the time of such an update
    // falls to the next one that has distance.
    if (update.distanceMeters <= 0) {
      continue;
    }
    // Takes only the share of the update that is needed. For 150 m out of two updates of 100 m
    // ending at 30 s and 60 s, the second gives 50 / 100 of its 30 s, so the duration is 45 s.
    const bool reaches = update.distanceMeters + kRoundingMeters >= remaining;
    const double takenSec = (durationSec - previousSec) * std::min(remaining / update.distanceMeters, 1.0);
    // Setting the exact distance leaves nothing remaining, which ends the loop at the next update.
    walk.totals.distanceMeters = reaches ? meters : walk.totals.distanceMeters + update.distanceMeters;
    walk.totals.durationSec += takenSec;
    walk.totals.calories += update.calories;
    walk.moment.timeUtcSec = previousUtcSec + takenSec;
    walk.moment.speedMetersPerSec = update.speedMetersPerSec;
    previousUtcSec = update.baseTimeUtcSec;
    previousSec = durationSec;
  }
  walk.passStepsAndLocations(previousSec);
  return walk.emit();
}

}  // namespace velora::engine
