#pragma once

#include <memory>
#include <vector>

#include <QtGlobal>

namespace velora::model {
class Workout;
}

namespace velora::sync {

/// What the service has yet to be told.
class UploadQueue {
public:
  using Run = std::shared_ptr<model::Workout>;

  /// The finished runs that were never uploaded, oldest first.
  static std::vector<Run> unsyncedRuns();

  /// Has a run uploaded even if it is synced, or is being uploaded as it was before.
  void request(const Run& run);
  /// The unsynced runs and the requested ones.
  std::vector<Run> runs() const;
  void didUpload(const Run& run);

  /// These survive a restart.
  static void addTags(const model::Workout& run);
  static std::vector<Run> runsWithUnsentTags();
  static bool hasUnsentTags(const model::Workout& run);
  static void removeTags(const model::Workout& run);

  void clear();

private:
  std::vector<Run> requested_;
};

}  // namespace velora::sync
