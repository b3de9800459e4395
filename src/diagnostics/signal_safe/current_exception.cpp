#include "diagnostics/signal_safe/current_exception.h"

#include <exception>

#include <cxxabi.h>
#include <unwind.h>

namespace velora::signal_safe {
namespace {

struct CallStackWalk {
  std::span<std::uintptr_t> room;
  std::size_t count = 0;
};

_Unwind_Reason_Code keepReturnAddress(_Unwind_Context* context, void* walkPointer) {
  auto& walk = *static_cast<CallStackWalk*>(walkPointer);
  if (walk.count == walk.room.size()) {
    return _URC_END_OF_STACK;
  }
  walk.room[walk.count++] = _Unwind_GetIP(context);
  return _URC_NO_REASON;
}

}  // namespace

std::string_view currentExceptionReason() {
  // Rethrowing with nothing to rethrow would end the process at once.
  if (!abi::__cxa_current_exception_type()) {
    return {};
  }
  // Unlike `std::rethrow_exception`, this throws the object that is already there, and so allocates nothing.
  try {
    throw;
  } catch (const std::exception& standard) {
    return standard.what();
  } catch (...) {
    return {};
  }
}

std::span<std::uintptr_t> currentCallStack(std::span<std::uintptr_t> room) {
  CallStackWalk walk{room};
  _Unwind_Backtrace(keepReturnAddress, &walk);
  return room.first(walk.count);
}

}  // namespace velora::signal_safe
