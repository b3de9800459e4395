/*
 * Picks the general registers and fault details out of a signal's `ucontext_t`, with one block of
 * tables and helpers compiled for the processor being built for. Both blocks define the same
 * names, and the functions after them are written against those alone. A register is known by its
 * index in `kNames`, which `registerValue` passes to `valueAt`.
 */
#include "diagnostics/signal_safe/processor.h"

namespace velora::signal_safe {
namespace {

#if defined(__x86_64__)

constexpr Processor kProcessor = Processor::X86_64;
constexpr std::array kNames = {"rax", "rbx", "rcx", "rdx", "rdi", "rsi", "rbp", "rsp", "r8",
                               "r9",  "r10", "r11", "r12", "r13", "r14", "r15", "rip", "rflags"};
// Runs parallel to `kNames`, since `gregs` has an order of its own: index 6 is "rbp" there and
// `REG_RBP` here.
constexpr std::array kSlots = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RDI, REG_RSI, REG_RBP, REG_RSP, REG_R8,
                               REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP, REG_EFL};

std::uint64_t valueAt(const mcontext_t& machine, std::size_t index) {
  return static_cast<std::uint64_t>(machine.gregs[kSlots[index]]);
}

FaultState faultIn(const mcontext_t& machine) {
  const auto at = [&](int slot) { return static_cast<std::uint64_t>(machine.gregs[slot]); };
  return {at(REG_TRAPNO), at(REG_ERR), at(REG_CR2)};
}

// Positions in `kNames`, to be moved along with its entries.
constexpr std::size_t kFrameIndex = 6;
constexpr std::size_t kStackIndex = 7;
constexpr std::size_t kCounterIndex = 16;

#elif defined(__aarch64__)

constexpr Processor kProcessor = Processor::Arm64;
constexpr std::array kNames = {"x0",  "x1",  "x2",  "x3",  "x4",  "x5",  "x6",  "x7",  "x8",  "x9",  "x10",
                               "x11", "x12", "x13", "x14", "x15", "x16", "x17", "x18", "x19", "x20", "x21",
                               "x22", "x23", "x24", "x25", "x26", "x27", "x28", "fp",  "lr",  "sp",  "pc"};
constexpr std::size_t kFrameIndex = 29;
constexpr std::size_t kStackIndex = 31;
constexpr std::size_t kCounterIndex = 32;

std::uint64_t valueAt(const mcontext_t& machine, std::size_t index) {
  // `regs` holds only x0 to x30, so 31 and 32, "sp" and "pc", come from fields of their own.
  return index == kCounterIndex ? machine.pc : index == kStackIndex ? machine.sp : machine.regs[index];
}

FaultState faultIn(const mcontext_t& machine) {
  // Trap and status keep their 0.
  return {.address = machine.fault_address};
}

#else
#error "Crash capture knows x86-64 and aarch64"
#endif

}  // namespace

Processor processor() {
  return kProcessor;
}

const char* processorName() {
  return kProcessor == Processor::X86_64 ? "x86_64" : "arm64";
}

std::span<const char* const> registerNames() {
  return kNames;
}

// The index is not checked; it must be below `registerNames().size()`.
std::uint64_t registerValue(const ucontext_t& context, std::size_t index) {
  return valueAt(context.uc_mcontext, index);
}

FaultState faultState(const ucontext_t& context) {
  return faultIn(context.uc_mcontext);
}

std::uintptr_t programCounter(const ucontext_t& context) {
  return registerValue(context, kCounterIndex);
}

std::uintptr_t stackPointer(const ucontext_t& context) {
  return registerValue(context, kStackIndex);
}

std::uintptr_t framePointer(const ucontext_t& context) {
  return registerValue(context, kFrameIndex);
}

}  // namespace velora::signal_safe
