#include "model/store/managed_object_context.h"

#include <QScopeGuard>

#include "model/store/profiler.h"
#include "model/store/store_file.h"
#include "platform/files.h"
#include "platform/localization.h"
#include "platform/startup_error.h"
#include "platform/text.h"
#include "platform/work_queue.h"

namespace velora::model {

namespace {

// The files that SQLite keeps beside a database: its rollback journal, its write-ahead log and that log's index.
const QStringList kCompanionSuffixes{u"-journal"_s, u"-wal"_s, u"-shm"_s};

[[noreturn]] void refuseToStart(const QString& path, const QString& reason) {
  throw platform::StartupError(u"The run database %1 cannot be opened: %2"_s.arg(path, reason));
}

/// SQLite says only that it could not open the file, where the runner needs to know what to change.
QString whyNotOpened(const QString& path, const SqliteError& error) {
  const QFileInfo file(path);
  if (file.isDir()) {
    return u"it is a folder"_s;
  }
  if (file.exists() && !file.isReadable()) {
    return u"permission denied"_s;
  }
  // A file that keeps a write-ahead log cannot be read without the log's index beside it, which a read-only disk
  // cannot take.
  if (platform::readOnlyPart(path) == platform::ReadOnlyPart::Disk) {
    return u"the disk that holds it is read-only"_s;
  }
  return error.message;
}

QStringList companionsOf(const QString& path) {
  QStringList present;
  for (const QString& suffix : kCompanionSuffixes) {
    if (QFileInfo::exists(path + suffix)) {
      present << suffix;
    }
  }
  return present;
}

QString asFound(const QString& path) {
  return path + u".unopened"_s;
}

void removeAsFound(const QString& path) {
  QFile::remove(asFound(path));
  QFile::remove(asFound(path) + u"-journal"_s);
}

/// Opening the file plays back the journal of a save that was cut short, which changes the file and deletes the
/// journal. A copy keeps both as they were, in case the file turns out damaged all the same. Answers whether it was
/// made: without room for it, the file is opened all the same, since the playback is what makes it whole.
bool copyAsFound(const QString& path) {
  removeAsFound(path);
  if (QFileInfo(path + u"-journal"_s).size() == 0) {
    return false;
  }
  if (QFile::copy(path, asFound(path)) && QFile::copy(path + u"-journal"_s, asFound(path) + u"-journal"_s)) {
    return true;
  }
  removeAsFound(path);
  return false;
}

/// Puts the file and journal as they were found back in place of those that opening them left.
void restoreAsFound(const QString& path) {
  for (const QString& name : {path, path + u"-journal"_s}) {
    QFile::remove(name);
    QFile::rename(asFound(path) + name.mid(path.size()), name);
  }
}

}  // namespace

VLManagedObjectContext::VLManagedObjectContext(const QString& path, const std::vector<EntityDescription>& model) {
  const QStringList companionsBefore = companionsOf(path);
  const bool isCopied = copyAsFound(path);
  // Whether the file opens, is set aside or is refused, the copy has served.
  const auto dropCopy = qScopeGuard([&] {
    if (isCopied) {
      removeAsFound(path);
    }
  });
  for (bool isFirstTry = true;; isFirstTry = false) {
    try {
      load(path, model);
      return;
    } catch (const SqliteError& error) {
      platform::logWarning(u"addPersistentStore error: "_s + error.message);
      dropRecords();
      file_.reset();
      if (!isFirstTry || !error.isDamage()) {
        refuseToStart(path, whyNotOpened(path, error));
      }
      if (isCopied) {
        restoreAsFound(path);
      }
      replaceDamagedFile(path, companionsBefore);
    }
  }
}

VLManagedObjectContext::~VLManagedObjectContext() {
  dropRecords();
}

void VLManagedObjectContext::load(const QString& path, const std::vector<EntityDescription>& model) {
  isLoading_ = true;
  file_ = std::make_unique<StoreFile>(path, model);
  std::vector<std::pair<std::string_view, std::vector<ObjectID>>> idsByEntity;
  for (const EntityDescription& entity : model) {
    idsByEntity.emplace_back(entity.name, file_->readIDs(entity.name));
  }
  file_->startReading(idsByEntity);
  // Every record must exist before any is filled in, since they refer to each other; they are made while the rows are
  // read.
  for (size_t index = 0; index < model.size(); ++index) {
    recordsByEntity_[model[index].name];
    for (const ObjectID id : idsByEntity[index].second) {
      adopt(model[index], id);
    }
  }
  // Nothing from a damaged file is filled in: the rows come only once the check has passed.
  auto pieces = std::make_shared<std::vector<RowPiece>>(file_->takeRows());
  for (const RowPiece& piece : *pieces) {
    for (size_t index = 0; index < piece.ids.size(); ++index) {
      records_.at(piece.ids[index])->restore(piece.row(index));
    }
  }
  // Taking the rows apart takes nearly as long as filling the records in did, and nothing needs to wait for it.
  if (auto* queue = platform::GlobalQueue::sharedOrNull()) {
    queue->run([pieces = std::move(pieces)]() mutable { pieces.reset(); });
  }
  isLoading_ = false;
}

void VLManagedObjectContext::replaceDamagedFile(const QString& path, const QStringList& companionsBefore) {
  // Those that reading the file made, such as the index of its log, were not part of it.
  for (const QString& suffix : companionsOf(path)) {
    if (!companionsBefore.contains(suffix)) {
      QFile::remove(path + suffix);
    }
  }
  const std::optional<QString> aside = platform::setFileAside(path, kCompanionSuffixes);
  if (!aside) {
    refuseToStart(path, u"it is damaged and cannot be moved"_s);
  }
  loadProblem_ = platform::stringWithFormat(
      platform::localized(u"Your saved runs could not be read. The damaged file has been kept as %@."_s), *aside);
}

Ref<Record> VLManagedObjectContext::adopt(const EntityDescription& entity, ObjectID id) {
  Ref<Record> record = entity.make();
  record->context_ = this;
  record->entityName_ = entity.name;
  record->id_ = id;
  if (!records_.emplace(id, record).second) {
    throw SqliteError::damage(u"two records have the id %1"_s.arg(id));
  }
  recordsByEntity_[entity.name].emplace(id, record.get());
  lastID_ = std::max(lastID_, id);
  return record;
}

void VLManagedObjectContext::dropRecords() {
  // Undoing the links of records that others still hold is no change to note.
  isLoading_ = true;
  for (const auto& [id, record] : records_) {
    record->detach();
  }
  records_.clear();
  recordsByEntity_.clear();
}

Ref<Record> VLManagedObjectContext::insertObject(const EntityDescription& entity) {
  profile(u"insertObject");
  VELORA_ASSERT(recordsByEntity_.contains(entity.name), "an entity is not in the store's model");
  Ref<Record> record = adopt(entity, lastID_ + 1);
  record->isNew_ = true;
  noteChange(record->id_);
  return record;
}

void VLManagedObjectContext::deleteObject(Record& record) {
  profile(u"deleteObject");
  if (record.isDeleted() || std::exchange(record.isBeingDeleted_, true)) {
    return;
  }
  const Ref<Record> held = record.shared_from_this();
  record.prepareForDeletion();
  record.detach();
  records_.erase(record.id_);
  recordsByEntity_[record.entityName_].erase(record.id_);
  if (!record.isNew_) {
    deleted_.push_back(held);
  }
  noteChange(record.id_);
}

Ref<Record> VLManagedObjectContext::existingObjectWithID(ObjectID id) const {
  profile(u"existingObjectWithID");
  const auto found = records_.find(id);
  return found == records_.end() ? nullptr : found->second;
}

Refs<Record> VLManagedObjectContext::executeFetchRequest(std::string_view entityName,
                                                         const FetchRequest<Record>& request) const {
  profile(u"executeFetchRequest");
  std::vector<Record*> matches;
  for (const auto& [id, record] : recordsByEntity_.at(entityName)) {
    if (!request.where || request.where(*record)) {
      matches.push_back(record);
    }
  }
  if (request.sortedBy) {
    std::ranges::stable_sort(matches, [&](const Record* a, const Record* b) { return request.sortedBy(*a, *b); });
  }
  if (request.limit > 0 && matches.size() > request.limit) {
    matches.resize(request.limit);
  }

  Refs<Record> records;
  for (Record* match : matches) {
    records.push_back(match->shared_from_this());
  }
  return records;
}

size_t VLManagedObjectContext::countForFetchRequest(std::string_view entityName,
                                                    const FetchRequest<Record>& request) const {
  profile(u"countForFetchRequest");
  return std::ranges::count_if(recordsByEntity_.at(entityName),
                               [&](const auto& entry) { return !request.where || request.where(*entry.second); });
}

bool VLManagedObjectContext::hasChanges() const {
  const auto isChanged = [this](ObjectID id) { return records_.contains(id) && records_.at(id)->hasChanges(); };
  return !deleted_.empty() || std::ranges::any_of(touched_, isChanged);
}

bool VLManagedObjectContext::save() {
  Refs<Record> changed;
  for (const ObjectID id : touched_) {
    if (records_.contains(id) && records_.at(id)->hasChanges()) {
      changed.push_back(records_.at(id));
    }
  }
  try {
    if (!changed.empty() || !deleted_.empty()) {
      file_->write(changed, deleted_);
    }
  } catch (const SqliteError& error) {
    platform::logWarning(u"The run database could not be saved: "_s + error.message);
    saveError_ = error;
    return false;
  }
  saveError_.reset();
  for (const Ref<Record>& record : changed) {
    record->isNew_ = false;
    record->savedValues_.reset();
  }
  touched_.clear();
  deleted_.clear();
  // What an observer saves is told on the next turn, when it has finished with the present changes.
  if (untoldChanges_.isActive() && !isTellingObservers_) {
    tellObservers();
  }
  return true;
}

void VLManagedObjectContext::noteChange(ObjectID id) {
  touched_.insert(id);
  if (!untoldChanges_.isActive()) {
    untoldChanges_.startOnce(0, [this] { tellObservers(); });
  }
}

void VLManagedObjectContext::tellObservers() {
  untoldChanges_.stop();
  std::erase_if(observers_, [](const auto& observer) { return !observer; });
  isTellingObservers_ = true;
  for (const auto& observer : std::vector(observers_)) {
    if (observer) {
      observer->objectsDidChange();
    }
  }
  isTellingObservers_ = false;
}

void VLManagedObjectContext::profile(QStringView operation) const {
  if (verboseEnabled_) {
    Profiler::sharedInstance().startProfile(operation.toString());
  }
}

}  // namespace velora::model
