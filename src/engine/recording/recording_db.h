#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/storage_result.h"
#include "engine/recording/record_file.h"
#include "engine/recording/records.h"

namespace velora::engine {

class EngineFilesystem;

/// One of the four record files of a recording. Only plausible records (see `isPlausible`) go in or come out.
template <typename Record>
class RecordingDB {
public:
  explicit RecordingDB(const Host& host);

  /// This kind's folder, relative to Documents. The caller creates it.
  static std::string_view folder();
  /// Where a recording keeps its file of this kind; empty, so that `init` fails, unless the key is a valid one.
  static std::filesystem::path pathForKey(const EngineFilesystem& files, std::string_view key);
  /// Deletes that file, and what was set aside of it.
  static void erase(const EngineFilesystem& files, std::string_view key);

  /// See `RecordFile::init`.
  bool init(const std::filesystem::path& path);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  /// Every record in file order, without the damaged ones. The file is read once and the copy then kept in step, so
  /// this is the way to walk a recording. The span lasts until the next change.
  std::span<const Record> records() const;
  /// Frees that copy and the file's descriptor until they are needed again.
  void releaseResources();

  /// These two count damaged records too, and go to the file each time. The record is zeroed on every failure.
  std::uint32_t getRecordCount() const { return file_.getRecordCount(); }
  StorageResult getRecordAtIndex(std::uint32_t index, Record& record) const;

  /// Keeps only this many records, counted as `getRecordCount` does.
  void truncate(std::uint32_t count);

protected:
  /// False when the file is closed, the record is not plausible or the write failed.
  bool appendRecord(const Record& record);
  /// Stores the record at `index` of the file, ahead of the last `laterRecords` of `records()`.
  bool insert(std::uint32_t index, std::size_t laterRecords, const Record& record);

private:
  RecordFile file_;
  mutable std::optional<std::vector<Record>> records_;
};

extern template class RecordingDB<LocationRecord>;
extern template class RecordingDB<StepRecord>;
extern template class RecordingDB<HybridDataRecord>;
extern template class RecordingDB<RecordingEventData>;

/// A file whose records stay in the order of their arrival.
template <typename Record>
class AppendingRecordingDB : public RecordingDB<Record> {
public:
  using RecordingDB<Record>::RecordingDB;
  using RecordingDB<Record>::appendRecord;
};

using LocationRecordingDB = AppendingRecordingDB<LocationRecord>;
using StepRecordingDB = AppendingRecordingDB<StepRecord>;
using RecordingEventDB = AppendingRecordingDB<RecordingEventData>;

/// Fused updates are dated back to the start of a step, so they can arrive a little out of order.
class HybridDataRecordingDB : public RecordingDB<HybridDataRecord> {
public:
  using RecordingDB::RecordingDB;

  /// Keeps `durationSec` from decreasing; equal values stay in the order of their arrival. Fails as `appendRecord`.
  bool appendRecordOrdered(const HybridDataRecord& record);
};

}  // namespace velora::engine
