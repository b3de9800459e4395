/*
 * Converts a calibration table to and from a byte image with a 16-byte header and 32 entries of 28
 * bytes. Writing and reading share the same field positions and go byte by byte, so the image
 * depends neither on the machine's byte order nor on struct padding. Reading is all or nothing:
 * one bad entry rejects the whole image.
 */
#include "engine/motion/cal_table.h"

#include <bit>
#include <cmath>

namespace velora::engine {
namespace {

// Reading demands this exact number, so changing it makes images stored under the old one come
// back as none.
constexpr std::uint8_t kVersion = 23;

/// Where a little-endian value lies. The bytes between fields are reserved and zero.
struct Field {
  std::size_t offset;
  std::size_t size;
};

constexpr Field kVer{0, 1};
constexpr Field kHeightIn{1, 1};
constexpr Field kWeightLbs{2, 2};
constexpr Field kAge{4, 1};
constexpr Field kFemale{8, 4};
constexpr Field kAdjusted{12, 4};
constexpr std::size_t kHeaderSize = 16;

constexpr Field kCadence{0, 8};
constexpr Field kDistancePerStep{8, 8};
constexpr Field kCaloriesPerStep{16, 8};
constexpr Field kAdjustCount{24, 2};
constexpr Field kMaxCalPct{26, 1};
constexpr std::size_t kEntrySize = 28;

// 16 + 32 * 28 = 912. Changing the bins or the entry size without the image size stops the build.
static_assert(kHeaderSize + CalTable::kBins * kEntrySize == CalTable::kImageSize);

// The lowest byte goes first, and bits beyond the field's size are dropped: a weight of 300 in two
// bytes becomes 44, 1.
void put(std::span<std::uint8_t> bytes, Field field, std::uint64_t value) {
  for (std::size_t i = 0; i < field.size; ++i) {
    bytes[field.offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t get(std::span<const std::uint8_t> bytes, Field field) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < field.size; ++i) {
    // The byte is widened before the shift, because an eight-byte field shifts by up to 56 bits,
    // more than an int holds.
    value |= std::uint64_t{bytes[field.offset + i]} << (8 * i);
  }
  return value;
}

}  // namespace

std::vector<std::uint8_t> CalTable::toImage() const {
  // The vector starts out zeroed, which is what fills the reserved bytes.
  std::vector<std::uint8_t> image(kImageSize);
  put(image, kVer, kVersion);
  put(image, kHeightIn, heightIn);
  put(image, kWeightLbs, weightLbs);
  put(image, kAge, age);
  put(image, kFemale, female);
  put(image, kAdjusted, adjusted);

  auto rest = std::span(image).subspan(kHeaderSize);
  for (const Entry& entry : entries) {
    // Doubles are stored as their exact bits, so a table survives the round trip without rounding.
    put(rest, kCadence, std::bit_cast<std::uint64_t>(entry.cadence));
    put(rest, kDistancePerStep, std::bit_cast<std::uint64_t>(entry.distancePerStep));
    put(rest, kCaloriesPerStep, std::bit_cast<std::uint64_t>(entry.caloriesPerStep));
    put(rest, kAdjustCount, entry.adjustCount);
    put(rest, kMaxCalPct, entry.maxCalPct);
    rest = rest.subspan(kEntrySize);
  }
  return image;
}

std::optional<CalTable> CalTable::fromImage(std::span<const std::uint8_t> image) {
  // The size is compared first, so that no field is read beyond the end of a short or empty image.
  if (image.size() != kImageSize || get(image, kVer) != kVersion) {
    return std::nullopt;
  }
  CalTable table;
  table.heightIn = static_cast<std::uint8_t>(get(image, kHeightIn));
  table.weightLbs = static_cast<std::uint16_t>(get(image, kWeightLbs));
  table.age = static_cast<std::uint8_t>(get(image, kAge));
  table.female = get(image, kFemale) != 0;
  table.adjusted = get(image, kAdjusted) != 0;

  auto rest = image.subspan(kHeaderSize);
  // Starting from zero also rejects a negative cadence in the first entry.
  double previousCadence = 0.0;
  for (Entry& entry : table.entries) {
    entry.cadence = std::bit_cast<double>(get(rest, kCadence));
    entry.distancePerStep = std::bit_cast<double>(get(rest, kDistancePerStep));
    entry.caloriesPerStep = std::bit_cast<double>(get(rest, kCaloriesPerStep));
    entry.adjustCount = static_cast<std::uint16_t>(get(rest, kAdjustCount));
    entry.maxCalPct = static_cast<std::uint8_t>(get(rest, kMaxCalPct));
    const bool finite =
        std::isfinite(entry.cadence) && std::isfinite(entry.distancePerStep) && std::isfinite(entry.caloriesPerStep);
    // Comparisons with NaN are false, so the order check alone would let one through. Equal
    // cadences in neighbouring bins are accepted.
    if (!finite || entry.cadence < previousCadence) {
      return std::nullopt;
    }
    previousCadence = entry.cadence;
    rest = rest.subspan(kEntrySize);
  }
  return table;
}

}  // namespace velora::engine
