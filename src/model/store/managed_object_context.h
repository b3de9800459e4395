#pragma once

#include <map>
#include <set>

#include "model/store/fetch_request.h"
#include "model/store/sqlite.h"
#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/tracked.h"

namespace velora::model {

class StoreFile;

class ContextObserver : public virtual platform::Tracked {
public:
  virtual void objectsDidChange() = 0;
};

/// The records of one SQLite file, on the main thread. All of them are in memory, where a lifetime of runs takes a few
/// megabytes; so no fetch can fail or wait, and each sees what is not yet saved. Typed access is through `Entity`.
class VLManagedObjectContext : public platform::Shared<VLManagedObjectContext> {
public:
  /// Makes the file, or adds the tables and columns that it lacks. A damaged file is set aside for a new one, as it
  /// was, with the journal or log beside it. Throws `StartupError`, leaving the file as it is, when it is locked or the
  /// disk fails.
  VLManagedObjectContext(const QString& path, const std::vector<EntityDescription>& model);
  /// Does not save.
  ~VLManagedObjectContext();

  /// What to tell the user when the file was set aside; otherwise empty.
  const QString& loadProblem() const { return loadProblem_; }

  Ref<Record> insertObject(const EntityDescription& entity);
  void deleteObject(Record& record);
  Ref<Record> existingObjectWithID(ObjectID id) const;
  Refs<Record> executeFetchRequest(std::string_view entityName, const FetchRequest<Record>& request) const;
  size_t countForFetchRequest(std::string_view entityName, const FetchRequest<Record>& request) const;

  bool hasChanges() const;
  /// Writes all changes or none. A failure is logged, and the changes wait for the next save.
  bool save();
  /// Why the last save failed; none once one has succeeded.
  const std::optional<SqliteError>& saveError() const { return saveError_; }

  /// Observers hear of changes once, at the next save or on the next turn of the run loop, whichever comes first.
  void addObserver(ContextObserver& observer) { observers_.emplace_back(&observer); }

  /// Each operation then starts the `Profiler` stopwatch of its name.
  void setVerboseEnabled(bool enabled) { verboseEnabled_ = enabled; }
  bool verboseEnabled() const { return verboseEnabled_; }

private:
  friend class Record;

  void load(const QString& path, const std::vector<EntityDescription>& model);
  /// Keeps with it the files beside it that were there before it was opened.
  void replaceDamagedFile(const QString& path, const QStringList& companionsBefore);
  Ref<Record> adopt(const EntityDescription& entity, ObjectID id);
  void dropRecords();
  void noteChange(ObjectID id);
  void tellObservers();
  void profile(QStringView operation) const;

  std::unique_ptr<StoreFile> file_;
  QString loadProblem_;
  std::optional<SqliteError> saveError_;
  bool isLoading_ = false;
  bool verboseEnabled_ = false;

  std::map<ObjectID, Ref<Record>> records_;
  std::map<std::string_view, std::map<ObjectID, Record*>> recordsByEntity_;
  ObjectID lastID_ = 0;
  /// Since the last save. A touched record may have been changed back, or deleted.
  std::set<ObjectID> touched_;
  Refs<Record> deleted_;

  std::vector<platform::WeakRef<ContextObserver>> observers_;
  platform::Timer untoldChanges_;
  bool isTellingObservers_ = false;
};

inline VLManagedObjectContext& managedObjectContext() {
  return VLManagedObjectContext::shared();
}

}  // namespace velora::model
