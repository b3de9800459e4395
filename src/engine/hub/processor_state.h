#pragma once

#include <optional>
#include <string_view>

#include "engine/base/byte_buffer.h"
#include "engine/hub/calibration_tables.h"
#include "engine/hub/hybrid_processor.h"

namespace velora::engine {

/// What the hub keeps from one process to the next.
struct ProcessorState {
  /// In Documents.
  static constexpr std::string_view kPath = "activity/ap.dat";

  /// Never fails. A damaged file loses the live records, which mean little after a restart. The profile and the tables
  /// took the runner effort, so what can be read of them is kept and the rest is rebuilt.
  static ProcessorState decode(ByteBuffer bytes);
  ByteBuffer encode() const;

  ActivitySnapshotData snapshot;
  /// None when the totals must start again.
  std::optional<ActivitySummaryData> cumulative;
  CalibrationTables tables;
  HybridProcessorState fusion;
};

}  // namespace velora::engine
