#pragma once

#include <cstddef>

#include "engine/base/byte_stream.h"
#include "engine/hub/activity_data.h"

// The images of the records in the engine's files: little-endian, each field aligned to its size but to at most four
// bytes, gaps filled with zeros.
namespace velora::engine {

/// What follows a one-byte field, up to the next four-byte boundary.
constexpr std::size_t kGapAfterByte = 3;

constexpr std::size_t kLocationRawSize = 64;
constexpr std::size_t kLocationDataSize = 104;
constexpr std::size_t kStepDataSize = 24;
constexpr std::size_t kHybridDataSize = 56;
constexpr std::size_t kActivitySnapshotDataSize = 152;
constexpr std::size_t kActivitySummaryDataSize = 84;

void writeImage(ByteStream& stream, const LocationRaw& fix);
void writeImage(ByteStream& stream, const LocationData& point);
void writeImage(ByteStream& stream, const StepData& step);
void writeImage(ByteStream& stream, const HybridData& update);
void writeImage(ByteStream& stream, const ActivitySnapshotData& snapshot);
void writeImage(ByteStream& stream, const ActivitySummaryData& summary);

void readImage(ByteStream& stream, LocationRaw& fix);
void readImage(ByteStream& stream, LocationData& point);
void readImage(ByteStream& stream, StepData& step);
void readImage(ByteStream& stream, HybridData& update);
void readImage(ByteStream& stream, ActivitySnapshotData& snapshot);
void readImage(ByteStream& stream, ActivitySummaryData& summary);

/// The image on its own, to be stored as a buffer or a preference.
template <typename Record>
ByteBuffer imageOf(const Record& record) {
  ByteStream stream;
  writeImage(stream, record);
  return stream.bytes();
}

/// None unless there are exactly as many bytes as the record's image has.
template <typename Record>
std::optional<Record> fromImage(ByteBuffer image) {
  Record record;
  if (image.size() != imageOf(record).size()) {
    return std::nullopt;
  }
  ByteStream stream(std::move(image));
  readImage(stream, record);
  return record;
}

}  // namespace velora::engine
