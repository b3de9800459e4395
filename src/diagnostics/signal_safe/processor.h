#pragma once

#include <cstdint>
#include <span>

#include <ucontext.h>

/// All that depends on the kind of processor. Only x86-64 has been tried; the aarch64 half is untested.
namespace velora::signal_safe {

enum class Processor { X86_64, Arm64 };

Processor processor();
/// "x86_64" or "arm64".
const char* processorName();

/// The general registers, by their native names.
std::span<const char* const> registerNames();
std::uint64_t registerValue(const ucontext_t& context, std::size_t index);

std::uintptr_t programCounter(const ucontext_t& context);
std::uintptr_t stackPointer(const ucontext_t& context);
std::uintptr_t framePointer(const ucontext_t& context);

/// What the processor has told of a fault; 0 where it has no such register.
struct FaultState {
  std::uint64_t trap = 0;
  std::uint64_t status = 0;
  std::uint64_t address = 0;
};

FaultState faultState(const ucontext_t& context);

/// What a frame pointer points to; both processors lay it out alike.
struct FrameRecord {
  std::uintptr_t previous;
  std::uintptr_t returnAddress;
};

}  // namespace velora::signal_safe
