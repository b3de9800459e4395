#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hub/engine_services.h"
#include "engine/recording/activity_recording.h"
#include "engine/recording/blob_store.h"

namespace velora::engine {

enum class DeleteRecordingResult { Ok = 0, IsActive = 1, InvalidId = 3 };

/// Starts, finds and deletes recordings, and remembers the one in progress from one launch to the next.
/// A recording may be held for any time: once it is deleted or the recorder is gone, it is merely inactive.
class ActivityRecorder {
public:
  /// Restores the recording that was in progress. The hub must outlive the recorder, though it may be shut down first.
  ActivityRecorder(EngineServices services, ActivityProcessor& hub);
  /// A recording that is running now goes on running after the next launch.
  ~ActivityRecorder();
  ActivityRecorder(const ActivityRecorder&) = delete;
  ActivityRecorder& operator=(const ActivityRecorder&) = delete;

  /// Null while another recording is active, and when the files cannot be made.
  std::shared_ptr<ActivityRecording> startNewRecording();
  /// The recording that is running or paused, if any.
  std::shared_ptr<ActivityRecording> getCurrentRecording() const { return active_; }
  /// Null for an unknown id, and for a recording that cannot be read, whose files stay on disk.
  std::shared_ptr<ActivityRecording> getRecordingWithId(std::string_view id);
  /// Of the finished recordings, newest first.
  std::vector<std::string> getAllRecordingIds() const { return stored_; }
  /// The recordings found damaged since the recorder was made, and set aside: as when their disk failed before they
  /// reached it whole. Nothing else is left to tell of their runs.
  const std::vector<std::string>& getDamagedRecordingIds() const { return damaged_; }

  /// A well-formed id that is unknown counts as deleted.
  DeleteRecordingResult deleteRecordingWithId(std::string id);
  /// Leaves the active recording alone.
  void deleteAllActivityRecordings();

private:
  RecordingContext context();
  void restoreInterruptedRecording();
  std::shared_ptr<ActivityRecording> restore(const std::string& id);
  void notifyActiveRecordingFinished(const ActivityRecording& recording);
  void sortStored();
  void commit();

  EngineServices services_;
  ActivityProcessor& hub_;
  BlobStore metaStore_;
  std::shared_ptr<ActivityRecording> active_;
  std::vector<std::string> stored_;
  std::vector<std::shared_ptr<ActivityRecording>> cached_;
  std::vector<std::string> damaged_;
};

}  // namespace velora::engine
