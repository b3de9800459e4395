/*
 * Fills the two queues and decides which fixes may enter the raw one: after the first, only a fix
 * later than the newest.
 */
#include "engine/location/location_buffers.h"

#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

constexpr double kDuplicateMeters = 1e-8;

}  // namespace

void LocationBuffer::reset() {
  restartWith({.location = {.type = LocationType::Stationary, .horizAccuracyMeters = -1, .vertAccuracyMeters = -1}});
}

void LocationBuffer::addAndPop(const LocationData& point) {
  add(point);
  pop();
}

void LocationRawBuffer::reset() {
  restartWith({});
  // restartWith leaves this flag alone; were it still set, the next fix would be compared with the
  // zero filler instead of seeding the history.
  wasDataAdded_ = false;
}

void LocationRawBuffer::add(const LocationRaw& fix, bool checkDuplicate) {
  if (!wasDataAdded()) {
    restartWith(fix);
    append(fix);
    return;
  }
  const LocationRaw& newest = getPreviousAdded();
  const bool isDuplicate = checkDuplicate && LocationCalculator::distanceMetersApprox(newest, fix) < kDuplicateMeters;
  if (fix.utcSec > newest.utcSec && !isDuplicate) {
    append(fix);
  }
}

void LocationRawBuffer::addAndPop(const LocationRaw& fix) {
  add(fix);
  // add may have refused the fix, and popping an empty queue would move the read index past the
  // write index.
  if (isDataAvailable()) {
    pop();
  }
}

}  // namespace velora::engine
