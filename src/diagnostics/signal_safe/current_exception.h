#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// For the terminate handler, which may have been entered while this thread holds the allocator's lock. Neither
/// allocates.
namespace velora::signal_safe {

/// The text of the exception that is being handled, when it is a standard one; empty otherwise. It stays valid, since
/// a terminate handler never returns.
std::string_view currentExceptionReason();

/// The calling thread's return addresses, from its innermost frame on, by the unwinder: in a terminate handler the
/// stack is still that of the throw, through code that keeps no frame pointers.
std::span<std::uintptr_t> currentCallStack(std::span<std::uintptr_t> room);

}  // namespace velora::signal_safe
