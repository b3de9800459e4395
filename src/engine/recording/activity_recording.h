#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/activity_recording_display_context.h"
#include "engine/hub/activity_processor_delegates.h"
#include "engine/hub/autocal_processor.h"
#include "engine/hub/calibration_tables.h"
#include "engine/hub/engine_services.h"
#include "engine/recording/activity_recording_segment.h"
#include "engine/recording/gpx_writer.h"
#include "engine/recording/recording_files.h"
#include "engine/recording/recording_metadata.h"
#include "engine/recording/recording_updates.h"

namespace velora::engine {

class ActivityProcessor;
class BlobStore;
class SnapshotQueries;

/// What the recorder lends to a recording, which touches none of it once it is inactive.
struct RecordingContext {
  EngineServices services;
  ActivityProcessor& hub;
  BlobStore& metaStore;
  std::function<void(const ActivityRecording&)> didFinish;
};

/// One run. While it records, every step, track point and fused update goes straight to its files, and its totals are
/// stored every ten seconds. Recordings come from `ActivityRecorder`.
class ActivityRecording final : public std::enable_shared_from_this<ActivityRecording>,
                                private ActivityProcessorSubscriber,
                                private ActivityProcessorAccelLapseDelegate {
public:
  ActivityRecording(RecordingContext context, std::string id);

  const std::string& getId() const { return id_; }
  RecordingState getState() const { return data_.state; }
  /// Running or paused.
  bool isActive() const { return isRecording() || getState() == RecordingState::Paused; }
  /// The totals up to now.
  ActivitySummary getSummary() const;
  /// Whether the last commit failed, as on a full disk: until one succeeds, a kill loses all since the last that did.
  /// A finished run is committed no more, so its last commit is tried again every ten seconds until it is stored.
  bool isFailingToStore() const { return failingToStore_; }
  /// Whether its disk kept fewer steps or positions than the stored totals count, as one that failed or lost its power
  /// before it wrote them out: each goes to its file as it is counted, so no end of the process loses one. Its route
  /// and splits may then have gaps. Known from the restore on.
  bool hasLostRecords() const { return hasLostRecords_; }
  /// Whether, of those, it kept none at all, neither a step nor a position: it has its totals and nothing to draw its
  /// route or find its splits by.
  bool hasKeptNoRecords() const { return hasKeptNoRecords_; }
  /// Whether the run was recorded with positions, as outdoors, rather than by its steps alone.
  bool isLocationMode() const { return data_.isLocationMode; }

  /// Each does nothing in a state to which it does not apply.
  void pause();
  void resume();
  /// May calibrate the step table against the GPS distance.
  void finish();

  /// Closes the current segment and opens the next. This and the current segment are none unless active.
  std::optional<ActivityRecordingSegment> startSegment();
  std::optional<ActivityRecordingSegment> getCurrentSegment() const;
  int getNumberOfSegments() const { return static_cast<int>(data_.segments.size()); }
  std::optional<ActivityRecordingSegment> getSegmentAtIndex(int index) const;

  /// See `SnapshotQueries`. An inactive recording has no snapshots.
  std::vector<ActivitySnapshot> getSnapshotsByTime(SnapshotResolution resolution, double startUtcSec,
                                                   double endUtcSec) const;
  std::vector<ActivitySnapshot> getSnapshotsByDuration(SnapshotResolution resolution, double startDurationSec,
                                                       double endDurationSec) const;
  std::optional<ActivitySnapshot> getSnapshotAtDistance(double meters) const;

  /// Always the same one, which grows with the run. Null when inactive.
  std::shared_ptr<ActivityRecordingDisplayContext> createDisplayContext();
  /// Whether the whole document was written.
  [[nodiscard]] bool writeAsGPXToFilename(const std::filesystem::path& path, const GpxHeader& header) const;

  /// Takes the delegate for periodic snapshots, and their resolution and mode.
  RecordingUpdates& updates() { return updates_; }

  bool isSuitableForCalibration();
  /// Fits the step table to this run's true length. Without `commit` it only tells whether that would work.
  CalibrationResult calibrateToDistanceMeters(double meters, bool commit);
  /// The GPS distance that finishing took as the true one, if it did.
  std::optional<double> autoCalibrationDistanceMeters() const;

private:
  friend class ActivityRecorder;
  friend class ActivityRecordingSegment;

  // The recorder's. After a failed start or restore the recording is still inactive.
  bool start();
  bool restore(RecordingMetadata stored);
  void commitGracefulShutdown();
  void invalidate();

  void activityProcessorDidUpdateWithStep(const StepData& step, const ActivitySnapshotData&,
                                          const ActivitySummaryData&) override;
  void activityProcessorDidUpdateWithSteppingState(bool isStepping, double detectionTimeUtcSec) override;
  void activityProcessorDidUpdateWithLocation(const LocationData& point, const ActivitySnapshotData&,
                                              const ActivitySummaryData&) override;
  void activityProcessorDidUpdateWithHybrid(const HybridData& update, const ActivitySnapshotData&,
                                            const ActivitySummaryData&) override;
  void accelLapsedForInterval(double seconds) override;

  void startListening();
  void stopListening();
  void pauseFor(RecordingEventType reason);
  void closeKilledInterval();
  void finishFromRecords();
  /// The interval in progress as if it ended at this time, and that ending made real.
  RecordingEventData openInterval(double endUtcSec, RecordingEventType type = RecordingEventType::Pause) const;
  void closeInterval(double endUtcSec);
  void openSegment();
  void commit();
  /// The finishing commit that the disk refused, if any, once more. False while it is still refused.
  bool storeFinish();

  bool isRecording() const { return getState() == RecordingState::Recording; }
  double durationSecSinceTimeUtcSec(double utcSec) const;
  SnapshotQueries queries() const;
  double now() const { return context_.services.host.nowUtcSec(); }

  RecordingContext context_;
  std::string id_;
  RecordingMetadata data_;
  RecordingFiles files_;
  RecordingUpdates updates_;
  /// Only started with the run itself: it cannot judge a path of which a restart has hidden a part.
  AutocalProcessor autocal_;
  /// While recording, and while a finished run's last commit waits for room.
  std::unique_ptr<Timer> commitTimer_;
  std::shared_ptr<ActivityRecordingDisplayContext> displayContext_;
  bool firstLocationSinceResumed_ = false;
  bool failingToStore_ = false;
  bool hasLostRecords_ = false;
  bool hasKeptNoRecords_ = false;
  /// The blob of the finishing commit until it is stored, as it was then: later calibrations stay out of it.
  std::optional<ByteBuffer> unstoredFinish_;
};

}  // namespace velora::engine
