/*
 * Averages the recent samples by weight, walking back from the newest until one is older than the
 * window.
 */
#include "engine/motion/signal_time_buffer.h"

namespace velora::engine {

double SignalTimeBuffer::mean() const {
  const double newestSec = entries_.recent().timeSec;
  double weightedSum = 0.0;
  double totalWeight = 0.0;
  for (int age = 0; age < entries_.activeSize(); ++age) {
    const Entry& entry = entries_.recent(age);
    // Stopping here relies on samples being added in time order. A sample exactly windowSec_ old
    // still counts.
    if (newestSec - entry.timeSec > windowSec_) {
      break;
    }
    weightedSum += entry.value * entry.weight;
    totalWeight += entry.weight;
  }
  return totalWeight > 0.0 ? weightedSum / totalWeight : 0.0;
}

}  // namespace velora::engine
