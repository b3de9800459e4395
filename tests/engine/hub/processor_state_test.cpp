/*
 * Checks the stored form of the processor's state: a full round trip, a layout with one table, and
 * damaged input. A helper builds a state in which every part differs from its default, so a lost
 * part shows. Decoding reports no error; it returns what it could keep, and the tests compare that
 * with a state built by hand.
 */
#include "engine/hub/processor_state.h"

#include "engine/hub/activity_data_layout.h"
#include "support/hub/hub_fixture.h"

namespace velora::engine {
namespace {

ProcessorState usedState() {
  ProcessorState state{.snapshot = {.speedMetersPerSec = 3},
                       .cumulative = ActivitySummaryData{.stepCount = 77},
                       .fusion = {.unresolvedStepDistance = 4, .unresolvedLocationData = {.statusFlags = 4}}};
  state.tables.setProfile({61, 120, 28, true}, true);
  // An indoor and then an outdoor run leave the tables split, with an undo entry that belongs to
  // the location table.
  state.tables.adjust(evenRun(), 1100, {.commit = true});
  state.tables.adjust(evenRun(), 900, {.commit = true, .locationMode = true});
  return state;
}

TEST(ProcessorState, ComesBackAsItWasWritten) {
  const ProcessorState state = usedState();
  const ByteBuffer bytes = state.encode();
  // The sum pins the layout: a type that grows or a field that is added changes the size and fails
  // here, before stored files become unreadable unnoticed.
  EXPECT_EQ(bytes.size(), 1 + 156 + 88 + 8 + 4 * 916 + 4 + 124 + 6 + 4);
  const ProcessorState read = ProcessorState::decode(bytes);
  EXPECT_EQ(read.encode(), bytes);
  EXPECT_EQ(read.fusion, state.fusion);
  EXPECT_TRUE(read.tables.canUndo && read.tables.undoIsLocationMode && read.tables.areSplit());
}

TEST(ProcessorState, ReadsTheSingleTableVersionAndSkipsAFusionStateOfAnotherSize) {
  const ProcessorState state = usedState();
  ByteStream file;
  file.writeUInt8(5);
  file.writeBuffer(imageOf(state.snapshot));
  file.writeBuffer(imageOf(*state.cumulative));
  // The profile as raw bytes: 61, then 120 in two bytes with the low one first, 28, 1 for true and
  // three bytes of padding.
  file.streamWrite(ByteBuffer{61, 120, 0, 28, 1, 0, 0, 0});
  file.writeBuffer(state.tables.accel.table.getTableData());
  file.writeBool(false);
  // A fusion state of 119 bytes does not have the current size, so it is skipped and the default
  // is expected below.
  file.writeBuffer(ByteBuffer(119, 1));
  // Recorded last, after everything it has to cover.
  file.recordChecksum();

  const ProcessorState read = ProcessorState::decode(file.bytes());
  EXPECT_EQ(read.cumulative, state.cumulative);
  EXPECT_EQ(read.tables.profile, state.tables.profile);
  // The single table serves both modes, and with no counter in this layout the adjustments begin
  // at 0.
  EXPECT_EQ(read.tables.location.table.getTableData(), state.tables.accel.table.getTableData());
  EXPECT_EQ(read.tables.accel.adjustments, 0);
  EXPECT_EQ(read.fusion, HybridProcessorState());
}

TEST(ProcessorState, AWrongChecksumCostsTheTotalsButNotTheCalibration) {
  const ProcessorState state = usedState();
  ByteBuffer bytes = state.encode();
  // The flipped bit lies in the checksum at the end, so the data itself is intact. Even so, just
  // the tables survive; snapshot, totals and fusion state fall back to their defaults.
  bytes.back() ^= 1;
  EXPECT_EQ(ProcessorState::decode(bytes).encode(), ProcessorState{.tables = state.tables}.encode());
}

TEST(ProcessorState, AnyDamageLeavesTablesThatARunnerCanUse) {
  const ByteBuffer intact = usedState().encode();
  for (std::size_t at = 0; at < intact.size(); ++at) {
    ByteBuffer changed = intact;
    changed[at] ^= 0xC1;
    // Each position is tried twice: with three bits of that byte flipped, and with the data cut
    // off just before it, which at 0 means an empty buffer.
    for (const ByteBuffer& bytes : {changed, ByteBuffer(intact.begin(), intact.begin() + at)}) {
      ProcessorState read = ProcessorState::decode(bytes);
      // Undo brings any saved earlier table into use, so the checks below cover that one too.
      read.tables.undo();
      ASSERT_FALSE(read.cumulative) << at;
      for (const MotionCalibration* table : {&read.tables.accel.table, &read.tables.location.table}) {
        ASSERT_TRUE(table->isValid() && strideCm(*table) >= 1 && strideCm(*table) <= 1000) << at;
      }
    }
  }
}

}  // namespace
}  // namespace velora::engine
