/*
 * Turns records of one type into byte images for a RecordFile and back, with isPlausible() as the
 * gate in both directions. Two scales of position meet here: an index into the file counts damaged
 * records, while the copy in records_ leaves them out. records() fills that copy on first use and
 * insert() adds to it; init(), close() and truncate() drop it, so that it is read afresh.
 */
#include "engine/recording/recording_db.h"

#include <type_traits>

#include "engine/base/engine_filesystem.h"
#include "engine/hub/activity_data_layout.h"
#include "engine/recording/blob_store.h"

namespace velora::engine {

namespace {

template <typename Record>
constexpr const RecordFileFormat& formatOf() {
  if constexpr (std::is_same_v<Record, LocationRecord>) {
    return kLocationFileFormat;
  } else if constexpr (std::is_same_v<Record, StepRecord>) {
    return kStepFileFormat;
  } else if constexpr (std::is_same_v<Record, HybridDataRecord>) {
    return kHybridFileFormat;
  } else {
    // Any other type lands here, so a further kind of record needs its own branch above.
    return kEventFileFormat;
  }
}

// Each image is read in full before it is judged, so a damaged record is stepped over and the next
// one still starts in its place. Bytes at the end that are too few for a record are ignored.
template <typename Record>
std::vector<Record> plausibleRecordsIn(ByteBuffer bytes) {
  constexpr std::size_t kRecordSize = formatOf<Record>().recordSize;
  std::vector<Record> records;
  records.reserve(bytes.size() / kRecordSize);
  for (ByteStream stream(std::move(bytes)); stream.bytesLeft() >= kRecordSize;) {
    Record record;
    readImage(stream, record);
    if (isPlausible(record)) {
      records.push_back(record);
    }
  }
  return records;
}

}  // namespace

template <typename Record>
RecordingDB<Record>::RecordingDB(const Host& host) : file_(host, formatOf<Record>()) {}

template <typename Record>
std::string_view RecordingDB<Record>::folder() {
  return formatOf<Record>().folder;
}

template <typename Record>
std::filesystem::path RecordingDB<Record>::pathForKey(const EngineFilesystem& files, std::string_view key) {
  return BlobStore::isValidKey(key) ? files.documentsPath(folder()) / key : std::filesystem::path();
}

template <typename Record>
void RecordingDB<Record>::erase(const EngineFilesystem& files, std::string_view key) {
  if (const auto path = pathForKey(files, key); !path.empty()) {
    deleteFile(path);
    deleteFile(setAsidePath(path));
  }
}

template <typename Record>
bool RecordingDB<Record>::init(const std::filesystem::path& path) {
  // Dropped even if init() then fails, or records() would go on serving those of the file open
  // before.
  records_.reset();
  return file_.init(path);
}

template <typename Record>
void RecordingDB<Record>::close() {
  records_.reset();
  file_.close();
}

template <typename Record>
std::span<const Record> RecordingDB<Record>::records() const {
  if (!records_) {
    ByteBuffer bytes = file_.read(0, getRecordCount());
    // A read that brought nothing is not remembered: the file may be there for the next one.
    if (bytes.empty()) {
      return {};
    }
    // A file of nothing but damaged records gives an empty copy, which is kept as well.
    records_ = plausibleRecordsIn<Record>(std::move(bytes));
  }
  return *records_;
}

template <typename Record>
void RecordingDB<Record>::releaseResources() {
  records_.reset();
  file_.releaseDescriptor();
}

template <typename Record>
StorageResult RecordingDB<Record>::getRecordAtIndex(std::uint32_t index, Record& record) const {
  record = {};
  if (!isOpen()) {
    return StorageResult::NotOpen;
  }
  if (index >= getRecordCount()) {
    return StorageResult::OutOfRange;
  }
  const auto found = plausibleRecordsIn<Record>(file_.read(index, 1));
  // A failed read and an implausible record both end here.
  if (found.empty()) {
    return StorageResult::Malformed;
  }
  record = found.front();
  return StorageResult::Ok;
}

template <typename Record>
void RecordingDB<Record>::truncate(std::uint32_t count) {
  file_.truncate(count);
  // The count is on the file's scale and can't be applied to the copy: of 5 records with the
  // second damaged, truncating to 3 leaves 2 in a copy of 4.
  records_.reset();
}

template <typename Record>
bool RecordingDB<Record>::appendRecord(const Record& record) {
  return insert(getRecordCount(), 0, record);
}

template <typename Record>
bool RecordingDB<Record>::insert(std::uint32_t index, std::size_t laterRecords, const Record& record) {
  if (!isPlausible(record)) {
    return false;
  }
  const bool written = file_.insert(index, imageOf(record));
  // The place in the copy is counted from its end, as damaged records further forward would put a
  // file index off. If the write failed or the numbers don't fit, the copy is dropped and read
  // again when needed.
  if (written && records_ && laterRecords <= records_->size()) {
    records_->insert(records_->end() - static_cast<std::ptrdiff_t>(laterRecords), record);
  } else {
    records_.reset();
  }
  return written;
}

// The member bodies are visible only in this file, so the header's extern declarations rely on
// these four lines.
template class RecordingDB<LocationRecord>;
template class RecordingDB<StepRecord>;
template class RecordingDB<HybridDataRecord>;
template class RecordingDB<RecordingEventData>;

// Walks back from the end to the last record that is not later than the new one. With 10, 20 and
// 30 stored, a new 20 passes the 30 and goes in at index 2 with one later record. Unreadable
// records are passed without being counted, since records() lacks them too.
bool HybridDataRecordingDB::appendRecordOrdered(const HybridDataRecord& record) {
  std::uint32_t index = getRecordCount();
  std::size_t laterRecords = 0;
  for (HybridDataRecord stored; index > 0; --index) {
    if (getRecordAtIndex(index - 1, stored) != StorageResult::Ok) {
      continue;
    }
    if (stored.durationSec <= record.durationSec) {
      break;
    }
    ++laterRecords;
  }
  return insert(index, laterRecords, record);
}

}  // namespace velora::engine
