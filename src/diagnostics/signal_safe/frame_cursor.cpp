#include "diagnostics/signal_safe/frame_cursor.h"

#include "diagnostics/signal_safe/raw_io.h"

// The linker's marks around the program's own code.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace velora::signal_safe {
namespace {

constexpr std::uintptr_t kWord = sizeof(std::uintptr_t);
// Deeper than the C library's own frames go, and shallow enough to meet few leftovers.
constexpr std::uintptr_t kSearchBytes = 2048;
// A frame pointer further up than this is some other use of the register.
constexpr std::uintptr_t kLargestFrameBytes = 1 << 20;

bool isProgramCode(std::uintptr_t address) {
  return address >= reinterpret_cast<std::uintptr_t>(__executable_start) &&
         address < reinterpret_cast<std::uintptr_t>(etext);
}

bool liesAbove(std::uintptr_t pointer, std::uintptr_t floor) {
  return pointer >= floor && pointer - floor < kLargestFrameBytes && pointer % kWord == 0;
}

/// A saved frame pointer that leads on upwards, or ends the chain, as what an earlier call left behind seldom does.
bool isFrame(std::uintptr_t pointer, std::uintptr_t floor) {
  FrameRecord record{};
  return liesAbove(pointer, floor) && readMemory(pointer, record) &&
         (record.previous == 0 || liesAbove(record.previous, pointer + sizeof record));
}

}  // namespace

const char* frameStatusText(FrameStatus status) {
  return status == FrameStatus::Ok         ? "No error"
         : status == FrameStatus::NoFrames ? "No frames are available"
                                           : "Corrupted frame";
}

FrameCursor::FrameCursor(const ucontext_t& context)
    : programCounter_(signal_safe::programCounter(context)),
      framePointer_(framePointer(context)),
      floor_(stackPointer(context)) {
  if (!isProgramCode(programCounter_)) {
    searchEnd_ = std::min(floor_ + kSearchBytes, liesAbove(framePointer_, floor_) ? framePointer_ : UINTPTR_MAX);
  }
}

FrameStatus FrameCursor::next() {
  return std::exchange(isFirstFrame_, false) || searchStack() ? FrameStatus::Ok : followChain();
}

bool FrameCursor::searchStack() {
  FrameRecord record{};
  while (floor_ < searchEnd_ && readMemory(floor_ - kWord, record)) {
    floor_ += kWord;
    if (!isProgramCode(record.returnAddress)) {
      continue;
    }
    programCounter_ = record.returnAddress;
    if (!liesAbove(framePointer_, floor_) && isFrame(record.previous, floor_)) {
      framePointer_ = record.previous;
      searchEnd_ = std::min(searchEnd_, framePointer_);
    }
    return true;
  }
  return false;
}

FrameStatus FrameCursor::followChain() {
  if (framePointer_ == 0) {
    return FrameStatus::NoFrames;
  }
  FrameRecord record{};
  if (!liesAbove(framePointer_, floor_) || !readMemory(framePointer_, record)) {
    return FrameStatus::Corrupted;
  }
  floor_ = framePointer_ + sizeof record;
  framePointer_ = record.previous;
  programCounter_ = record.returnAddress;
  return programCounter_ == 0 ? FrameStatus::NoFrames : FrameStatus::Ok;
}

StackWalk walkStack(const ucontext_t& context, std::span<std::uintptr_t> room) {
  FrameCursor cursor(context);
  std::size_t count = 0;
  FrameStatus status = FrameStatus::Ok;
  while (count < room.size() && (status = cursor.next()) == FrameStatus::Ok) {
    room[count++] = cursor.programCounter();
  }
  return {room.first(count), status};
}

}  // namespace velora::signal_safe
