#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

/// Not for signal handlers: these allocate. They are for the terminate handler, and for reading a report afterwards.
namespace velora::signal_safe {

struct Symbol {
  std::string name;
  std::uintptr_t start;
};

/// The exported function around an address of this process.
std::optional<Symbol> symbolAt(std::uintptr_t address);

struct ExceptionDescription {
  std::string name;
  std::string reason;
  /// One line for each frame of the calling thread.
  std::vector<std::string> callStackSymbols;
};

/// The exception's type and text, and the stack as it is now: in a terminate handler, that of the throw.
ExceptionDescription describeException(const std::exception_ptr& exception);

}  // namespace velora::signal_safe
