#pragma once

#include <span>

#include <ucontext.h>

#include "diagnostics/beta_testing/crash/record_folder.h"

namespace velora::beta_testing {

class PackFile;

inline constexpr std::size_t kMaxRecordFrames = 128;

struct Crash {
  enum class Type { Signal, Exception };

  Type type;
  /// The signal's name, or the exception's reason.
  std::string_view cause;
  const ucontext_t& context;
  /// Of the calling thread; without any, its stack is walked from `context`.
  std::span<const std::uintptr_t> frames;
};

/// Writes the crash and the end of its session. Safe in a signal handler.
void writeCrashRecord(PackFile& record, const RecordFolder& folder, const Crash& crash);

}  // namespace velora::beta_testing
