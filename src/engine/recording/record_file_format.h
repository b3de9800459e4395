#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/byte_buffer.h"
#include "engine/recording/legacy_record_file.h"

namespace velora::engine {

/// The fields of a record file's header that vary from file to file.
struct RecordFileHeader {
  std::uint16_t version = 1;
  std::uint32_t recordCount = 0;
  std::uint32_t createTimeUtc = 0;
  std::uint32_t updateTimeUtc = 0;
};

/// One kind of record file: a packed header, then records of one size, with no checksum.
struct RecordFileFormat {
  /// Event files have a shorter header, with its fields in another order.
  enum class HeaderLayout { Data, Event };

  /// Relative to Documents.
  std::string_view folder;
  std::string_view id;
  std::uint8_t recordSize = 0;
  HeaderLayout layout = HeaderLayout::Data;
  /// The format that an older engine wrote for this kind, and the file in Documents through which it is converted.
  std::optional<LegacyFormat> legacy;
  std::string_view migrationFileName;

  std::uint8_t headerSize() const;
  std::uint64_t offsetOfRecord(std::uint32_t index) const { return headerSize() + std::uint64_t{index} * recordSize; }
  ByteBuffer encode(const RecordFileHeader& header) const;
  /// None unless the bytes are a whole header of this format.
  std::optional<RecordFileHeader> decode(ByteBuffer bytes) const;
};

inline constexpr RecordFileFormat kLocationFileFormat{.folder = "activity/ar/lo",
                                                      .id = "Flrd",
                                                      .recordSize = 112,
                                                      .legacy = kLegacyLocationFormat,
                                                      .migrationFileName = "lrdb.mig"};
inline constexpr RecordFileFormat kStepFileFormat{.folder = "activity/ar/st",
                                                  .id = "Fsrd",
                                                  .recordSize = 32,
                                                  .legacy = kLegacyStepFormat,
                                                  .migrationFileName = "srdb.mig"};
inline constexpr RecordFileFormat kHybridFileFormat{.folder = "activity/ar/hy", .id = "Fhrd", .recordSize = 64};
inline constexpr RecordFileFormat kEventFileFormat{
    .folder = "activity/ar/ev", .id = "AEre", .recordSize = 32, .layout = RecordFileFormat::HeaderLayout::Event};

}  // namespace velora::engine
