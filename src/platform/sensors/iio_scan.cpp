/*
 * Turns the description in a device's scan folder into the layout of its buffer's records, and
 * decodes a single value from a record's bytes. readScanLayout gathers the enabled channels, sorts
 * them by index and adds up their sizes with padding, which gives the place of each axis and of
 * the time. IioScanFormat::parse supplies the sizes and ranges on which both that sum and
 * IioScanFormat::read depend. Nothing is kept between calls, and one malformed channel fails the
 * whole layout, with the reason in `problem`.
 */
#include "platform/sensors/iio_scan.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <QDir>

#include "platform/sensors/iio_attributes.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr int kBitsPerByte = 8;
// read() gathers a value in 64 bits, so parse() accepts no wider storage.
constexpr int kWidestBits = 64;
// Far more than an accelerometer's axes and time, with a few other channels beside them.
constexpr std::size_t kLongestRecordBytes = 4096;
constexpr const char* kAxisChannels[] = {"in_accel_x", "in_accel_y", "in_accel_z"};
constexpr const char* kTimestampChannel = "in_timestamp";
// A file of any length may stand where a type should; the log shows enough of it to see what it is.
constexpr qsizetype kShownTypeLength = 40;

/// Takes a decimal number off the front of `text`.
std::optional<int> takeNumber(std::string_view& text) {
  // A minus sign is accepted here, so parse() checks the ranges itself. A number too large for an
  // int counts as none, and `text` then stays where it was.
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return number;
}

/// Takes `prefix` off the front of `text`, if it is there.
bool take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

struct Channel {
  std::string name;
  int index = 0;
  IioScanFormat format;
};

std::optional<Channel> readChannel(const QDir& folder, const QString& name, QString& problem) {
  const auto index = readIioAttribute(folder.filePath(name + u"_index"_s));
  const auto type = readIioAttribute(folder.filePath(name + u"_type"_s));
  const auto parsedIndex = index ? parseIioInteger(*index) : std::nullopt;
  const auto format = type ? IioScanFormat::parse(*type) : std::nullopt;
  if (!parsedIndex) {
    problem = index ? u"%1_index holds no number"_s.arg(name) : u"%1_index cannot be read"_s.arg(name);
    return std::nullopt;
  }
  if (!format) {
    problem = type ? u"%1_type holds \"%2\", which is no layout such as \"le:s12/16>>4\""_s.arg(
                         name, QString::fromStdString(*type).left(kShownTypeLength))
                   : u"%1_type cannot be read"_s.arg(name);
    return std::nullopt;
  }
  return Channel{name.toStdString(), static_cast<int>(*parsedIndex), *format};
}

// A file that holds neither 0 nor 1 fails everything: a channel wrongly left out would shift the
// offsets of those after it.
std::optional<std::vector<Channel>> readEnabledChannels(const QString& scanFolder, QString& problem) {
  const QDir folder(scanFolder);
  std::vector<Channel> channels;
  for (const QString& file : folder.entryList({u"*_en"_s}, QDir::Files, QDir::Name)) {
    const auto enabled = readIioAttribute(folder.filePath(file));
    if (!enabled || (*enabled != "0" && *enabled != "1")) {
      problem = u"%1 holds no 0 or 1"_s.arg(file);
      return std::nullopt;
    }
    if (*enabled == "1") {
      // Without its "_en", "in_accel_x_en" gives "in_accel_x", the stem of the channel's other two
      // files.
      auto channel = readChannel(folder, file.chopped(3), problem);
      if (!channel) {
        return std::nullopt;
      }
      channels.push_back(std::move(*channel));
    }
  }
  // The files were listed by name, but the values lie in a record by index.
  std::ranges::sort(channels, {}, &Channel::index);
  return channels;
}

}  // namespace

std::optional<IioScanFormat> IioScanFormat::parse(std::string_view text) {
  IioScanFormat format;
  if (take(text, "be:")) {
    format.isBigEndian = true;
  } else if (!take(text, "le:")) {
    return std::nullopt;
  }
  if (take(text, "s")) {
    format.isSigned = true;
  } else if (!take(text, "u")) {
    return std::nullopt;
  }
  const auto bits = takeNumber(text);
  const auto storageBits = take(text, "/") ? takeNumber(text) : std::nullopt;
  // The repeat may be left out and is then 1, but an "X" without a number is refused, as is a type
  // without a shift.
  const auto repeat = take(text, "X") ? takeNumber(text) : 1;
  const auto shift = take(text, ">>") ? takeNumber(text) : std::nullopt;
  if (!bits || !storageBits || !repeat || !shift || !text.empty()) {
    return std::nullopt;
  }
  // The storage is known to be above zero before the last line divides by it. That line limits the
  // repeat to what one longest record holds: 2048 values of 16 bits.
  const bool fits = *storageBits % kBitsPerByte == 0 && *storageBits > 0 && *storageBits <= kWidestBits && *bits > 0 &&
                    *shift >= 0 && *bits + *shift <= *storageBits && *repeat > 0 &&
                    static_cast<std::size_t>(*repeat) <= kLongestRecordBytes * kBitsPerByte / *storageBits;
  if (!fits) {
    return std::nullopt;
  }
  format.bits = *bits;
  format.storageBytes = *storageBits / kBitsPerByte;
  format.repeat = *repeat;
  format.shift = *shift;
  return format;
}

// Reads `storageBytes` bytes, the first value only of a repeated channel. With "le:s12/16>>4", the
// bytes 40 C1 give 0xC140, shifted 0xC14, and with the sign extended -1004.
std::int64_t IioScanFormat::read(const std::uint8_t* bytes) const {
  std::uint64_t stored = 0;
  for (int i = 0; i < storageBytes; ++i) {
    // The most significant byte goes first, which in little-endian storage is the last one.
    const int place = isBigEndian ? i : storageBytes - 1 - i;
    stored = (stored << kBitsPerByte) | bytes[place];
  }
  stored >>= shift;
  // At 64 bits there is nothing to mask and the sign is in place, while a shift by 64 would be
  // undefined.
  if (bits < kWidestBits) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    stored &= mask;
    if (isSigned && (stored >> (bits - 1)) != 0) {
      stored |= ~mask;
    }
  }
  return static_cast<std::int64_t>(stored);
}

std::optional<IioScanLayout> readScanLayout(const QString& scanFolder, QString& problem) {
  const auto channels = readEnabledChannels(scanFolder, problem);
  if (!channels) {
    return std::nullopt;
  }
  IioScanLayout layout;
  std::array<bool, 3> hasAxis{};
  std::size_t widest = 1;
  for (const Channel& channel : *channels) {
    const auto size = static_cast<std::size_t>(channel.format.storageBytes * channel.format.repeat);
    // Each channel starts at a multiple of its whole size, repeats included: after three axes of 2
    // bytes, a time of 8 bytes starts at 8, not 6.
    layout.recordBytes = (layout.recordBytes + size - 1) / size * size;
    const IioScanLayout::Field field{layout.recordBytes, channel.format};
    for (std::size_t axis = 0; axis < hasAxis.size(); ++axis) {
      if (channel.name == kAxisChannels[axis]) {
        layout.axes.at(axis) = field;
        hasAxis.at(axis) = true;
      }
    }
    if (channel.name == kTimestampChannel) {
      layout.timestamp = field;
    }
    layout.recordBytes += size;
    widest = std::max(widest, size);
    if (layout.recordBytes > kLongestRecordBytes) {
      problem = u"its buffer's records are longer than %1 bytes"_s.arg(kLongestRecordBytes);
      return std::nullopt;
    }
  }
  if (!std::ranges::all_of(hasAxis, std::identity())) {
    problem = u"not every axis is enabled in its buffer"_s;
    return std::nullopt;
  }
  // The end is padded to the widest channel, so that the next record is aligned too: a time of 8
  // bytes followed by three axes of 2 makes 14, rounded up to 16.
  layout.recordBytes = (layout.recordBytes + widest - 1) / widest * widest;
  return layout;
}

}  // namespace velora::platform
