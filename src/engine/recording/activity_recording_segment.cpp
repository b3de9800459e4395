/*
 * Derives a lap's figures from the recording's running totals: an open segment keeps the totals at
 * its start and subtracts them when asked, a stopped one keeps its finished result.
 */
#include "engine/recording/activity_recording_segment.h"

#include "engine/recording/activity_recording.h"
#include "engine/recording/summary_arithmetic.h"

namespace velora::engine {

ActivitySummaryData SegmentData::summary(const ActivitySummaryData& recordingTotals) const {
  if (stopUtcSec) {
    return totals;
  }
  ActivitySummaryData own = difference(recordingTotals, totals);
  own.startTimeUtcSec = startUtcSec;
  return own;
}

void SegmentData::stop(double utcSec, const ActivitySummaryData& recordingTotals) {
  // Has to run before the stop time is set, or summary() would hand back the starting totals. A
  // lap begun at 300 and stopped at 500 stores 200.
  totals = summary(recordingTotals);
  stopUtcSec = utcSec;
}

RecordingState ActivityRecordingSegment::getState() const {
  return index_ + 1 < recording_->getNumberOfSegments() ? RecordingState::Finished : recording_->getState();
}

ActivitySummary ActivityRecordingSegment::getSummary() const {
  return recording_->data_.segments[static_cast<std::size_t>(index_)].summary(recording_->getSummary());
}

}  // namespace velora::engine
