#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/engine_file.h"

namespace velora::engine {

class Host;

struct LegacyFormat {
  std::string_view id;
  std::uint8_t recordSize = 0;
};

/// Their records are the bare images of `LocationData` and `StepData`.
inline constexpr LegacyFormat kLegacyLocationFormat{"AEld", 104};
inline constexpr LegacyFormat kLegacyStepFormat{"AEst", 24};

/// A location or step file of an older engine. With a capacity it is a ring that keeps the newest records; with the
/// capacity 0 it grows without bound.
class LegacyRecordFile {
public:
  LegacyRecordFile(const Host& host, LegacyFormat format) : host_(host), format_(format) {}

  /// Opens an existing file as it is, whatever its capacity.
  bool open(const std::filesystem::path& path);
  /// Opens or creates a file of this capacity. One of another capacity is rebuilt, and an unreadable one set aside.
  bool init(const std::filesystem::path& path, std::uint32_t capacity);
  void close();

  std::uint32_t getRecordCount() const { return header_.recordCount; }
  /// Index 0 is the oldest record. None out of range or after a read error.
  std::optional<ByteBuffer> getRecordAtIndex(std::uint32_t index);
  bool appendRecord(ByteView record);

private:
  struct Header {
    std::uint32_t recordCount = 0;
    std::uint32_t capacity = 0;
    /// Appends ever made to a ring; 0 in a file without bound.
    std::uint32_t writeCount = 0;
    std::uint32_t createTimeUtc = 0;
    std::uint32_t updateTimeUtc = 0;
  };

  bool readHeader();
  ByteBuffer encode(const Header& header) const;
  bool create(const std::filesystem::path& path, std::uint32_t capacity);
  bool rebuild(const std::filesystem::path& path, std::uint32_t capacity);
  bool seekToSlot(std::uint64_t slot);

  const Host& host_;
  LegacyFormat format_;
  Header header_;
  EngineFile file_;
};

}  // namespace velora::engine
