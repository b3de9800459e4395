#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

namespace velora::platform {

/// How one channel's value lies in a record of the kernel's buffered IIO interface, as its `_type` file says:
/// "le:s12/16>>4" is little-endian, signed, 12 bits of 16 stored, shifted right by 4.
struct IioScanFormat {
  bool isBigEndian = false;
  bool isSigned = false;
  int bits = 0;
  int storageBytes = 0;
  int repeat = 1;
  int shift = 0;

  /// None for text in any other form, bits that do not fit, or more repeats than a record of a few KiB holds.
  static std::optional<IioScanFormat> parse(std::string_view text);

  /// The value that begins at `bytes`.
  std::int64_t read(const std::uint8_t* bytes) const;
};

/// Where the accelerometer's axes, and the time if it is enabled, lie in each record.
struct IioScanLayout {
  struct Field {
    std::size_t offset = 0;
    IioScanFormat format;
  };

  std::size_t recordBytes = 0;
  std::array<Field, 3> axes;
  std::optional<Field> timestamp;
};

/// The layout of the channels enabled now in `scanFolder`, the one that holds a buffer's channels. Each channel is
/// aligned to its own size, all its repeats together, in the order of its `_index`, and a record to its largest
/// channel, as the kernel lays them out. None, with `problem` saying why, when a file is missing or malformed, an axis
/// is not enabled, or a record is longer than 4 KiB, which no accelerometer needs.
std::optional<IioScanLayout> readScanLayout(const QString& scanFolder, QString& problem);

}  // namespace velora::platform
