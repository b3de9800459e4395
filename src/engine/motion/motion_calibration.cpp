/*
 * Keeps a table of distance and calories per step, indexed by cadence bin from the shortest step
 * time to the longest. Distances come from the stride model, a stored image or a calibration run.
 * Calories follow from distance, cadence and weight, so building and adjusting both recompute them
 * afterwards. A calibration run is started, fed stretch by stretch, and can change the table only
 * at its last slot.
 */
#include "engine/motion/motion_calibration.h"

#include <algorithm>

#include "engine/motion/stride_model.h"

namespace velora::engine {
namespace {

constexpr double kKmPerMile = 1.609344;
// The cost of moving rises along three straight lines, which meet at these speeds.
constexpr double kBriskWalkMph = 3.5;
constexpr double kRunMph = 5.0;

double kcalPerLbHour(double mph) {
  if (mph <= 0.0) {
    return 0.0;
  }
  if (mph < kBriskWalkMph) {
    return 0.393 * mph + 0.354;
  }
  return mph < kRunMph ? 1.267 * mph - 2.705 : 0.837 * mph - 0.555;
}

std::uint8_t roundedToByte(double value) {
  // Clamped before the cast, because converting a double outside the byte's range is undefined:
  // 74.6 becomes 75, 300 becomes 255.
  return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

}  // namespace

void MotionCalibration::buildTable(std::uint8_t heightIn, std::uint16_t weightLbs, std::uint8_t age, bool female) {
  const StrideModel model(heightIn, weightLbs, female);
  table_.heightIn = static_cast<std::uint8_t>(model.heightIn());
  table_.weightLbs = weightLbs;
  table_.age = age;
  table_.female = female;
  for (int bin = 0; bin < CalTable::kBins; ++bin) {
    table_.entries[bin].cadence = nominalCadenceMs(bin);
    if (!table_.adjusted) {
      table_.entries[bin].distancePerStep = model.strideCm(bin);
    }
  }
  recomputeCalories();
  valid_ = true;
}

void MotionCalibration::reset() {
  table_ = {};
  valid_ = false;
}

CalibrationRow MotionCalibration::getStepCalibrationEntry(int row) const {
  // Reverses the order: with 32 bins, row 0 reads bin 31 and row 31 reads bin 0. Without a valid
  // table the count is 0, so each row falls to bin 0.
  const int bin = row >= 0 && row < getTableEntries() ? getTableEntries() - 1 - row : 0;
  const CalTable::Entry& entry = table_.entries[bin];
  return {kCadenceBoundsMs[bin], roundedToByte(entry.distancePerStep), roundedToByte(entry.caloriesPerStep)};
}

// Takes the last bin whose lower bound is not above the cadence; values below the second bound
// land in bin 0, and values past the last bound stay in bin 31.
int MotionCalibration::findCadenceBin(std::uint32_t cadenceMs) {
  int bin = 0;
  while (bin < CalTable::kBins - 1 && kCadenceBoundsMs[bin + 1] <= cadenceMs) {
    ++bin;
  }
  return bin;
}

std::vector<std::uint8_t> MotionCalibration::getTableData() const {
  return valid_ ? table_.toImage() : std::vector<std::uint8_t>();
}

bool MotionCalibration::loadTableData(std::span<const std::uint8_t> image) {
  if (image.size() != CalTable::kImageSize) {
    return false;
  }
  // Nothing of a refused image may stay: if it claimed to be adjusted, a rebuild would keep its distances.
  const std::optional<CalTable> loaded = CalTable::fromImage(image);
  table_ = loaded.value_or(CalTable{});
  valid_ = loaded.has_value();
  return valid_;
}

double MotionCalibration::getCalories(double meters, double seconds) const {
  if (meters > 0.0 && seconds > 0.0) {
    return computeCaloriesWithTime(table_.weightLbs, meters / seconds * 3.6, seconds);
  }
  return 0.0;
}

double MotionCalibration::computeCaloriesWithTime(double weightLbs, double kmPerHour, double seconds) {
  // At 3 mph the cost is 0.393 · 3 + 0.354 = 1.533 kcal per pound and hour, so 150 lb for 3600 s
  // gives 229,950 thousandths.
  return kcalPerLbHour(kmPerHour / kKmPerMile) * weightLbs * 1000 * seconds / 3600;
}

void MotionCalibration::startCalibrationAdjust(std::uint32_t targetDistCm, bool useRecordedDistance) {
  run_ = CalibrationRun(targetDistCm, useRecordedDistance);
}

bool MotionCalibration::addCalibrationAdjustmentSlot(std::uint32_t distanceCm, std::uint32_t durationMs,
                                                     std::uint32_t steps, bool isLast) {
  // A slot without steps has no cadence and would divide by zero, so its distance is left out;
  // marked last, it still ends the run.
  if (steps > 0) {
    run_.addSteps(findCadenceBin(durationMs / steps), steps, distanceCm);
  }
  if (!isLast) {
    return true;
  }
  const std::optional<CalTable> adjusted = valid_ ? run_.adjust(table_) : std::nullopt;
  if (!adjusted) {
    return false;
  }
  table_ = *adjusted;
  recomputeCalories();
  return true;
}

void MotionCalibration::recomputeCalories() {
  for (int bin = 0; bin < CalTable::kBins; ++bin) {
    CalTable::Entry& entry = table_.entries[bin];
    const double cadenceMs = nominalCadenceMs(bin);
    // 1 cm per ms is 10 m/s, or 36 km/h, so 100 cm every 500 ms is 7.2 km/h.
    const double kmPerHour = entry.distancePerStep * 36 / cadenceMs;
    entry.caloriesPerStep = computeCaloriesWithTime(table_.weightLbs, kmPerHour, cadenceMs / 1000);
  }
}

}  // namespace velora::engine
