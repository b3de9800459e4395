#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/base/engine_file.h"
#include "engine/recording/record_file_format.h"

namespace velora::engine {

class Host;

/// A record file as bytes; `RecordingDB` gives its records their type.
///
/// Each record goes straight to the file, followed by the header, so a killed process loses at most the record it was
/// writing. A descriptor is held only from the first write on: a long history of finished runs ties up none.
class RecordFile {
public:
  /// The host and the format must outlive the file.
  RecordFile(const Host& host, const RecordFileFormat& format) : host_(host), format_(format) {}

  /// Opens the file, converting a legacy one, or creates it. One with an unreadable header is set aside for an empty
  /// one, and a torn one keeps its whole records. False leaves this closed and loses nothing on disk.
  bool init(const std::filesystem::path& path);
  void close();
  bool isOpen() const { return !path_.empty(); }
  /// Lets go of the descriptor until the next write.
  void releaseDescriptor() { writer_.close(); }

  /// 0 when closed.
  std::uint32_t getRecordCount() const { return header_.recordCount; }
  /// The bytes of `count` records; fewer after a read error.
  ByteBuffer read(std::uint32_t first, std::uint32_t count) const;
  /// Puts the record at this index, moving later ones up. After a failure the count is as it was.
  bool insert(std::uint32_t index, ByteView record);
  /// Keeps only the first records. The bytes of the others stay until they are written over.
  bool truncate(std::uint32_t count);

private:
  enum class Found { Sound, Foreign, Inaccessible };

  Found readHeader(const std::filesystem::path& path);
  bool replaceForeignFile(const std::filesystem::path& path);
  bool migrate(LegacyRecordFile& legacy, const std::filesystem::path& path);
  bool create(const std::filesystem::path& path, ByteView records = {});
  bool openWriter();
  bool writeHeader(std::uint32_t recordCount);
  bool writeAt(std::uint64_t offset, ByteView bytes);

  const Host& host_;
  const RecordFileFormat& format_;
  std::filesystem::path path_;
  RecordFileHeader header_;
  /// Reading through it moves its position, which means nothing between calls.
  mutable EngineFile writer_;
};

}  // namespace velora::engine
