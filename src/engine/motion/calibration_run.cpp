#include "engine/motion/calibration_run.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/motion/stride_model.h"

namespace velora::engine {
namespace {

constexpr int kLastBin = CalTable::kBins - 1;

// One distance cannot say how its error divides between gaits, so nearly all steps must be of one gait or lie in a
// few neighbouring bins.
constexpr int kConcentratedPct = 90;
constexpr int kNeighbouringBins = 6;

// A bin with a smaller share of the steps says too little about its own stride.
constexpr int kMinAdjustedPct = 15;
constexpr int kMajorPct = 30;
// An error below this may be the run's own noise, so a bin that was calibrated before follows it only in part.
constexpr double kSmallRelativeError = 0.15;
constexpr double kMajorBinWeight = 0.7;
constexpr double kMinorBinWeight = 0.5;

// How much of a correction counts, in percent: by this run's share of steps in the bin (rows) against the best share
// of any earlier run (columns).
constexpr int kWeightPct[4][4] = {{50, 35, 25, 15}, {65, 50, 35, 25}, {75, 60, 50, 35}, {90, 75, 65, 50}};

// Corrections spread separately on the two sides of this step period, where walking turns into running. It is read
// against the table's own cadences, which a stored table brings with it.
constexpr double kGaitBoundaryCadenceMs = 472;
static_assert(nominalCadenceMs(21) <= kGaitBoundaryCadenceMs && nominalCadenceMs(22) > kGaitBoundaryCadenceMs);

// The motion engine counts whole centimetres.
constexpr double kMinStrideCm = 1.0;

using Adjustments = std::array<double, CalTable::kBins>;

int shareClass(int pct) {
  return (pct >= 25) + (pct >= 50) + (pct >= 80);
}

/// Returns the centimetres added.
double adjustBin(CalTable::Entry& entry, int pct, double cmPerStep, double weight) {
  if (entry.maxCalPct != 0) {
    weight = weight * kWeightPct[shareClass(pct)][shareClass(entry.maxCalPct)] / 100;
  }
  const double deltaCm = cmPerStep * weight;
  entry.distancePerStep += deltaCm;
  entry.maxCalPct = std::max(entry.maxCalPct, static_cast<std::uint8_t>(pct));
  ++entry.adjustCount;
  return deltaCm;
}

/// The last of the bins from bin 1 on whose cadence is no slower than the gait boundary; 0 when bin 1 is slower.
int lastFastBin(const CalTable& table) {
  int bin = 1;
  while (bin <= kLastBin && table.entries[bin].cadence <= kGaitBoundaryCadenceMs) {
    ++bin;
  }
  return bin - 1;
}

/// Every bin ever adjusted, between two ends: the table's edge on a side that has such a bin, else the gait boundary.
std::vector<int> anchorBins(const CalTable& table) {
  const int boundary = lastFastBin(table);
  std::vector<int> anchors;
  for (int bin = 1; bin <= kLastBin; ++bin) {
    if (table.entries[bin].maxCalPct != 0) {
      anchors.push_back(bin);
    }
  }
  const bool anyFast = !anchors.empty() && anchors.front() <= boundary;
  const bool anySlow = !anchors.empty() && anchors.back() > boundary;
  anchors.insert(anchors.begin(), anyFast ? 0 : boundary);
  anchors.push_back(anySlow ? kLastBin : boundary);
  return anchors;
}

/// Moves the table's edges with their nearest anchors and draws straight lines between all anchors.
void spreadAdjustments(CalTable& table, const Adjustments& adjustments) {
  const std::vector<int> anchors = anchorBins(table);
  const auto stride = [&table](int bin) -> double& { return table.entries[bin].distancePerStep; };
  if (anchors.size() >= 3 && anchors.front() == 0) {
    stride(0) += adjustments[anchors[1]];
  }
  if (anchors.size() >= 4 && anchors.back() == kLastBin) {
    stride(kLastBin) += adjustments[anchors[anchors.size() - 2]];
  }
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    const int from = anchors[i - 1];
    const int to = anchors[i];
    for (int bin = from + 1; bin < to; ++bin) {
      stride(bin) = stride(bin - 1) - (stride(from) - stride(to)) / (to - from);
    }
  }
}

}  // namespace

CalibrationRun::CalibrationRun(std::uint32_t targetDistCm, bool useRecordedDistance)
    : targetDistCm_(targetDistCm), useRecordedDistance_(useRecordedDistance) {}

void CalibrationRun::addSteps(int bin, std::uint32_t steps, std::uint32_t distanceCm) {
  cumSteps_[bin] += steps;
  totalSteps_ += steps;
  recordedDistCm_ += distanceCm;
}

std::optional<CalTable> CalibrationRun::adjust(CalTable table) const {
  if (targetDistCm_ == 0 || !isConcentrated()) {
    return std::nullopt;
  }
  const double errorCm = targetDistCm_ - estimatedDistanceCm(table);
  const bool smallError = std::abs(errorCm) / targetDistCm_ < kSmallRelativeError;
  const double cmPerStep = errorCm / static_cast<double>(totalSteps_);

  Adjustments adjustments{};
  bool anyAdjusted = false;
  for (int bin = 0; bin <= kLastBin; ++bin) {
    const int share = pct(bin);
    if (share < kMinAdjustedPct) {
      continue;
    }
    CalTable::Entry& entry = table.entries[bin];
    const double dampedWeight = share >= kMajorPct ? kMajorBinWeight : kMinorBinWeight;
    adjustments[bin] = adjustBin(entry, share, cmPerStep, smallError && entry.adjustCount != 0 ? dampedWeight : 1.0);
    anyAdjusted = true;
  }
  spreadAdjustments(table, adjustments);

  const auto hasLength = [](const CalTable::Entry& entry) { return entry.distancePerStep >= kMinStrideCm; };
  if (!anyAdjusted || !std::ranges::all_of(table.entries, hasLength)) {
    return std::nullopt;
  }
  table.adjusted = true;
  return table;
}

int CalibrationRun::pct(int bin) const {
  return cumSteps_[bin] == 0 ? 0 : static_cast<int>((cumSteps_[bin] * 100 + totalSteps_ / 2) / totalSteps_);
}

int CalibrationRun::pctOfBins(int first, int count) const {
  int sum = 0;
  for (int bin = first; bin < first + count; ++bin) {
    sum += pct(bin);
  }
  return sum;
}

bool CalibrationRun::isConcentrated() const {
  int runPct = 0;
  int walkPct = 0;
  for (int bin = 0; bin <= kLastBin; ++bin) {
    (isRunningBin(bin) ? runPct : walkPct) += pct(bin);
  }
  int bestPct = std::max(runPct, walkPct);
  for (int first = 0; first + kNeighbouringBins <= kLastBin; ++first) {
    bestPct = std::max(bestPct, pctOfBins(first, kNeighbouringBins));
  }
  return bestPct >= kConcentratedPct;
}

double CalibrationRun::estimatedDistanceCm(const CalTable& table) const {
  if (useRecordedDistance_) {
    return static_cast<double>(recordedDistCm_);
  }
  double sum = 0.0;
  for (int bin = 0; bin <= kLastBin; ++bin) {
    sum += static_cast<double>(cumSteps_[bin]) * table.entries[bin].distancePerStep;
  }
  return sum;
}

}  // namespace velora::engine
