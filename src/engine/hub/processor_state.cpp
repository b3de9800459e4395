/*
 * Turns the hub's state into a versioned byte image with a checksum, and back. Encoding and
 * decoding walk the same sequence of fields, so a change on one side needs its match on the other.
 * Decoding reads all fields first and checks the checksum afterwards; the result decides whether
 * the live records are taken over and how strictly the calibration tables are repaired. Images of
 * the earlier single-table layout are accepted too.
 */
#include "engine/hub/processor_state.h"

#include <algorithm>

#include "engine/hub/activity_data_layout.h"

namespace velora::engine {
namespace {

constexpr std::uint8_t kVersion = 6;
// It ends after the fusion state: there was only one table.
constexpr std::uint8_t kSingleTableVersion = 5;
// readFusion() accepts an image of exactly this size only, so it must change together with the
// fields that fusionImage() writes.
constexpr std::size_t kFusionStateSize = 120;

// A stride outside these tells of a damaged byte, not of a runner.
constexpr double kShortestStrideCm = 1;
constexpr double kLongestStrideCm = 1000;

ByteBuffer fusionImage(const HybridProcessorState& state) {
  ByteStream stream;
  stream.writeUInt8(state.running);
  stream.writeUInt8(state.activeMotion);
  stream.writeUInt8(state.activeLocation);
  stream.writeUInt8(state.reserved);
  stream.writeFloat(state.unresolvedStepDistance);
  stream.writeUInt32(state.unresolvedStepCalories);
  writeImage(stream, state.unresolvedLocationData);
  return stream.bytes();
}

// An image of another size gives a default state. As the nested buffer is taken out whole and
// parsed in a stream of its own, the fields after it in the file stay aligned.
HybridProcessorState readFusion(ByteStream& file) {
  ByteStream stream(file.readBuffer().value_or(ByteBuffer()));
  HybridProcessorState state;
  if (stream.bytesLeft() == kFusionStateSize) {
    state.running = stream.readUInt8() != 0;
    state.activeMotion = stream.readUInt8() != 0;
    state.activeLocation = stream.readUInt8() != 0;
    state.reserved = stream.readUInt8();
    state.unresolvedStepDistance = stream.readFloat();
    state.unresolvedStepCalories = stream.readUInt32();
    readImage(stream, state.unresolvedLocationData);
  }
  return state;
}

/// None when the buffer is too short for the record.
template <typename Record>
std::optional<Record> readRecord(ByteStream& stream, std::size_t size) {
  // An image longer than the record is cut to size and its extra bytes are ignored; a shorter one
  // is passed on as it is, for fromImage() to refuse.
  ByteBuffer image = stream.readBuffer().value_or(ByteBuffer());
  image.resize(std::min(image.size(), size));
  return fromImage<Record>(std::move(image));
}

/// Not valid when the image is refused.
MotionCalibration readTable(ByteStream& stream) {
  MotionCalibration table;
  // On refusal a fresh object is returned, so nothing of the rejected load is carried over.
  return table.loadTableData(stream.readBuffer().value_or(ByteBuffer())) ? table : MotionCalibration();
}

UserProfile readProfile(ByteStream& stream) {
  // Braced initializers are evaluated from left to right, so these reads follow the order in which
  // encode() writes the fields.
  const UserProfile profile{.heightIn = stream.readUInt8(),
                            .weightLbs = stream.readUInt16(),
                            .ageYears = stream.readUInt8(),
                            .isFemale = stream.readBool()};
  return profile.completed();
}

// Needs canUndo from the earlier part of the file, since that tells whether an undo image follows
// the table.
void readLocationMode(ByteStream& stream, CalibrationTables& tables) {
  tables.location.table = readTable(stream);
  if (tables.canUndo) {
    tables.location.undoCopy = readTable(stream);
  }
  tables.undoIsLocationMode = stream.readBool();
  // Both counts are capped because they are kept even when the checksum fails.
  tables.accel.adjustments = std::min(stream.readUInt8(), CalibrationTables::kMaxAdjustments);
  tables.location.adjustments = std::min(stream.readUInt8(), CalibrationTables::kMaxAdjustments);
}

bool hasPlausibleStrides(const MotionCalibration& table) {
  // A single stride outside 1 to 1000 cm condemns the whole table.
  return std::ranges::all_of(table.table().entries, [](const CalTable::Entry& entry) {
    return entry.distancePerStep >= kShortestStrideCm && entry.distancePerStep <= kLongestStrideCm;
  });
}

/// Of a table in doubt only the strides that runs have taught it are kept; all else follows from the profile.
/// Answers whether the table was usable.
bool repair(MotionCalibration& table, const UserProfile& profile, bool isFileIntact) {
  if (isFileIntact && table.isValid()) {
    return true;
  }
  // Reached with a damaged file or an invalid table. A valid table with plausible strides goes to
  // the profile as it is; any other is reset first, so that no doubtful stride survives.
  const bool isUsable = table.isValid() && hasPlausibleStrides(table);
  if (!isUsable) {
    table.reset();
  }
  profile.build(table);
  return isUsable;
}

void repair(CalibrationTables& tables, bool isFileIntact) {
  for (const bool locationMode : {false, true}) {
    CalibrationTables::Mode& mode = tables.mode(locationMode);
    repair(mode.table, tables.profile, isFileIntact);
    // repair() stands first in the condition because it must run for both modes. Only losing the
    // copy that an undo would restore withdraws the undo; the other mode's copy does not matter to
    // it.
    if (!repair(mode.undoCopy, tables.profile, isFileIntact) && locationMode == tables.undoIsLocationMode) {
      tables.canUndo = false;
    }
  }
}

}  // namespace

ProcessorState ProcessorState::decode(ByteBuffer bytes) {
  ByteStream stream(std::move(bytes));
  const std::uint8_t version = stream.readUInt8();
  ProcessorState state;
  // The layout of any other version is unknown, so not even the profile is read and the default
  // state is returned.
  if (version != kVersion && version != kSingleTableVersion) {
    return state;
  }
  const auto snapshot = readRecord<ActivitySnapshotData>(stream, kActivitySnapshotDataSize);
  const auto cumulative = readRecord<ActivitySummaryData>(stream, kActivitySummaryDataSize);
  CalibrationTables& tables = state.tables;
  tables.profile = readProfile(stream);
  tables.accel.table = readTable(stream);
  tables.canUndo = stream.readBool();
  if (tables.canUndo) {
    tables.accel.undoCopy = readTable(stream);
  }
  const HybridProcessorState fusion = readFusion(stream);
  if (version == kSingleTableVersion) {
    // The one stored table serves both modes; the other location fields keep their defaults.
    tables.location.table = tables.accel.table;
  } else {
    readLocationMode(stream, tables);
  }

  // encode() records the checksum after the last field, so it can be checked only once all fields
  // have been read.
  const bool isIntact = stream.validateChecksum();
  repair(tables, isIntact);
  if (isIntact) {
    state.snapshot = snapshot.value_or(ActivitySnapshotData());
    state.cumulative = cumulative;
    state.fusion = fusion;
  }
  return state;
}

ByteBuffer ProcessorState::encode() const {
  ByteStream stream;
  stream.writeUInt8(kVersion);
  stream.writeBuffer(imageOf(snapshot));
  // The layout has no flag for absent totals, so a default record takes their place and the later
  // fields keep their order.
  stream.writeBuffer(imageOf(cumulative.value_or(ActivitySummaryData())));
  stream.writeUInt8(tables.profile.heightIn);
  stream.writeUInt16(tables.profile.weightLbs);
  stream.writeUInt8(tables.profile.ageYears);
  stream.writeBool(tables.profile.isFemale);
  stream.writeBuffer(tables.accel.table.getTableData());
  stream.writeBool(tables.canUndo);
  if (tables.canUndo) {
    stream.writeBuffer(tables.accel.undoCopy.getTableData());
  }
  stream.writeBuffer(fusionImage(fusion));
  // The location fields follow the fusion state, so the part before them matches the single-table
  // layout.
  stream.writeBuffer(tables.location.table.getTableData());
  if (tables.canUndo) {
    stream.writeBuffer(tables.location.undoCopy.getTableData());
  }
  stream.writeBool(tables.undoIsLocationMode);
  stream.writeUInt8(tables.accel.adjustments);
  stream.writeUInt8(tables.location.adjustments);
  stream.recordChecksum();
  return stream.bytes();
}

}  // namespace velora::engine
