/*
 * Packs a recording's metadata into one versioned, checksummed blob and unpacks it again. There
 * are no field names or offsets in it, so decode() has to read in exactly the order in which
 * encode() writes. Later versions only add fields behind the older ones, which lets one reader
 * serve them all. A blob that breaks off, fails its checksum or contradicts itself yields nothing
 * rather than a partly filled result.
 */
#include "engine/recording/recording_metadata.h"

#include <algorithm>
#include <cmath>

#include "engine/hub/activity_data_layout.h"

namespace velora::engine {
namespace {

constexpr std::uint8_t kOldestVersion = 5;
constexpr std::uint8_t kVersionWithTables = 6;
constexpr std::uint8_t kVersionWithLocationMode = 7;
// A new field needs a version of its own, a place behind isLocationMode and a check of the version
// when read.
constexpr std::uint8_t kCurrentVersion = kVersionWithLocationMode;
constexpr std::uint8_t kSegmentMarker = 0xA1;

// The checksum is a plain sum, which two changed bytes can satisfy. No time or distance comes near this.
constexpr double kLargestAmount = 1e11;

void writeSegment(ByteStream& stream, const SegmentData& segment) {
  stream.writeUInt8(kSegmentMarker);
  stream.writeUInt16(segment.number);
  stream.writeFloat(segment.startUtcSec);
  // A stop time of 0 stands for none, and readSegments() turns it back into an empty optional.
  stream.writeFloat(segment.stopUtcSec.value_or(0));
  stream.writeBuffer(imageOf(segment.totals));
}

bool readBuffer(ByteStream& stream, ByteBuffer& bytes) {
  auto read = stream.readBuffer();
  if (read) {
    bytes = std::move(*read);
  }
  return read.has_value();
}

bool readTotals(ByteStream& stream, ActivitySummaryData& totals) {
  const auto read = fromImage<ActivitySummaryData>(stream.readBuffer().value_or(ByteBuffer()));
  if (read) {
    totals = *read;
  }
  return read.has_value();
}

bool readSegments(ByteStream& stream, std::vector<SegmentData>& segments) {
  // A count of zero or below reads no segments, and isConsistent() then refuses the blob for
  // having none.
  for (int left = stream.readInt16(); left > 0; --left) {
    if (stream.readUInt8() != kSegmentMarker) {
      return false;
    }
    SegmentData& segment = segments.emplace_back();
    segment.number = stream.readUInt16();
    segment.startUtcSec = stream.readFloat();
    if (const double stop = stream.readFloat(); stop != 0) {
      segment.stopUtcSec = stop;
    }
    if (!readTotals(stream, segment.totals)) {
      return false;
    }
  }
  return true;
}

bool readCalibration(ByteStream& stream, std::uint8_t version, RecordingMetadata& data) {
  if (stream.readBool()) {
    // Braced initializers are evaluated from left to right, so the time is read before the
    // distance, as it was written.
    data.calibration = {.utcSec = stream.readFloat(), .distanceMeters = stream.readFloat()};
  }
  if (version >= kVersionWithTables) {
    if (!readBuffer(stream, data.calibrationTableAtStart) || !readBuffer(stream, data.calibrationTableAtFinish)) {
      return false;
    }
    data.autoCalApplied = stream.readBool();
    data.autoCalDistanceMeters = stream.readFloat();
  }
  // The version is tested first because an older blob has no such byte: reading one would shift
  // the position for the checksum that follows.
  data.isLocationMode = version >= kVersionWithLocationMode && stream.readBool();
  return true;
}

// The state comes from a bare number, so it may be none of the known ones; Inactive is refused
// too, as it is never stored. NaN fails the comparison below and is refused along with the huge
// amounts.
bool isConsistent(const RecordingMetadata& data) {
  const bool isRecording = data.state == RecordingState::Recording;
  const bool isStoredState =
      isRecording || data.state == RecordingState::Paused || data.state == RecordingState::Finished;
  const ActivitySummaryData& totals = data.cumulative;
  const auto amounts = {data.commitUtcSec,    data.resumeUtcSec.value_or(0), totals.startTimeUtcSec, totals.durationSec,
                        totals.activeTimeSec, totals.distanceMeters,         totals.accelDistance};
  return isStoredState && isRecording == data.resumeUtcSec.has_value() && !data.segments.empty() &&
         std::ranges::all_of(amounts, [](double amount) { return std::abs(amount) < kLargestAmount; });
}

}  // namespace

ByteBuffer RecordingMetadata::encode() const {
  ByteStream stream;
  // Whatever version was decoded, the newest is written, so an old blob is converted the next time
  // it is stored.
  stream.writeUInt8(kCurrentVersion);
  stream.writeBool(isGracefulShutdown);
  stream.writeFloat(commitUtcSec);
  stream.writeUInt32(static_cast<std::uint32_t>(state));
  stream.writeBool(resumeUtcSec.has_value());
  if (resumeUtcSec) {
    stream.writeFloat(*resumeUtcSec);
  }
  stream.writeBuffer(imageOf(cumulative));
  // The caller has to stay within kMaxSegments: 32768 would wrap to -32768 and make the whole blob
  // unreadable.
  stream.writeInt16(static_cast<std::int16_t>(segments.size()));
  for (const SegmentData& segment : segments) {
    writeSegment(stream, segment);
  }
  stream.writeBool(calibration.has_value());
  if (calibration) {
    stream.writeFloat(calibration->utcSec);
    stream.writeFloat(calibration->distanceMeters);
  }
  stream.writeBuffer(calibrationTableAtStart);
  stream.writeBuffer(calibrationTableAtFinish);
  stream.writeBool(autoCalApplied);
  stream.writeFloat(autoCalDistanceMeters);
  stream.writeBool(isLocationMode);
  stream.recordChecksum();
  return stream.bytes();
}

std::optional<RecordingMetadata> RecordingMetadata::decode(ByteBuffer blob) {
  ByteStream stream(std::move(blob));
  const std::uint8_t version = stream.readUInt8();
  if (version < kOldestVersion || version > kCurrentVersion) {
    return std::nullopt;
  }
  RecordingMetadata data;
  data.isGracefulShutdown = stream.readBool();
  data.commitUtcSec = stream.readFloat();
  data.state = static_cast<RecordingState>(stream.readInt32());
  if (stream.readBool()) {
    data.resumeUtcSec = stream.readFloat();
  }
  // Each step reads on from where the last one stopped, so their order is fixed. What a failed
  // step leaves in data is discarded with it.
  if (readTotals(stream, data.cumulative) && readSegments(stream, data.segments) &&
      readCalibration(stream, version, data) && stream.validateChecksum() && isConsistent(data)) {
    return data;
  }
  return std::nullopt;
}

}  // namespace velora::engine
