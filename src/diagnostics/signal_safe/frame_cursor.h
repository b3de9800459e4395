#pragma once

#include "diagnostics/signal_safe/processor.h"

namespace velora::signal_safe {

enum class FrameStatus { Ok, NoFrames, Corrupted };

const char* frameStatusText(FrameStatus status);

/// Walks a stack by its frame pointers, which only ever lead upwards, so the walk always ends.
///
/// System libraries keep no such chain. For a thread that stands in one, the top of the stack is searched for return
/// addresses into the program until the chain is found again; a leftover from an earlier call can be among those.
class FrameCursor {
public:
  explicit FrameCursor(const ucontext_t& context);

  /// The first step is to the context's own position.
  FrameStatus next();
  std::uintptr_t programCounter() const { return programCounter_; }

private:
  bool searchStack();
  FrameStatus followChain();

  std::uintptr_t programCounter_;
  std::uintptr_t framePointer_;
  /// What lies below has been walked.
  std::uintptr_t floor_;
  std::uintptr_t searchEnd_ = 0;
  bool isFirstFrame_ = true;
};

struct StackWalk {
  std::span<std::uintptr_t> frames;
  /// Why it ended; `Ok` when there was no more room.
  FrameStatus status;
};

StackWalk walkStack(const ucontext_t& context, std::span<std::uintptr_t> room);

}  // namespace velora::signal_safe
