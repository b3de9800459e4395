/*
 * Names functions and exceptions in readable form. `describeException` takes the calling thread's
 * stack, has `symbolAt` name each frame, and rethrows the exception to learn its type and text.
 * Mangled names go through `demangled` on both paths.
 */
#include "diagnostics/signal_safe/symbols.h"

#include <sstream>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace velora::signal_safe {
namespace {

constexpr int kMaxFrames = 64;

std::string demangled(const char* name) {
  // `__cxa_demangle` allocates with `malloc`, hence `free`; it gives null for a name it cannot
  // decode, which is then returned as it came.
  const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                         std::free);
  return text ? text.get() : name;
}

std::vector<std::string> callStackSymbols() {
  std::array<void*, kMaxFrames> frames;
  std::vector<std::string> lines;
  for (void* frame : std::span(frames).first(backtrace(frames.data(), kMaxFrames))) {
    const auto address = reinterpret_cast<std::uintptr_t>(frame);
    std::ostringstream line;
    line << lines.size() << ' ' << frame;
    // One back, since a call that never returns may be the last instruction of its function.
    if (const auto symbol = symbolAt(address - 1)) {
      // With a function at 0x1000 and a return address of 0x1010, the lookup is for 0x100f and the
      // line ends in "+ 16".
      line << ' ' << symbol->name << " + " << address - symbol->start;
    }
    lines.push_back(line.str());
  }
  return lines;
}

}  // namespace

std::optional<Symbol> symbolAt(std::uintptr_t address) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_sname) {
    return std::nullopt;
  }
  const std::string_view name = info.dli_sname;
  // Without the prefix test, a C function called `i` would be read as a type code and come out as
  // "int".
  return Symbol{name.starts_with("_Z") ? demangled(info.dli_sname) : info.dli_sname,
                reinterpret_cast<std::uintptr_t>(info.dli_saddr)};
}

ExceptionDescription describeException(const std::exception_ptr& exception) {
  ExceptionDescription description{.name = "std::terminate", .callStackSymbols = callStackSymbols()};
  if (!exception) {
    return description;
  }
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& standard) {
    description.name = demangled(typeid(standard).name());
    description.reason = standard.what();
  } catch (...) {
    description.name = demangled(abi::__cxa_current_exception_type()->name());
  }
  return description;
}

}  // namespace velora::signal_safe
