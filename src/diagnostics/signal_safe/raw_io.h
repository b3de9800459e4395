#pragma once

#include <cstdint>
#include <string_view>

namespace velora::signal_safe {

/// Goes on after interruptions and short writes. On failure `errno` says why.
bool writeAll(int descriptor, std::string_view bytes);

/// Copies from this process's memory, and answers false rather than faulting where nothing can be read.
bool readMemory(std::uintptr_t address, void* destination, std::size_t size);

template <typename T>
bool readMemory(std::uintptr_t address, T& destination) {
  return readMemory(address, &destination, sizeof destination);
}

/// The text for `errno`.
const char* lastErrorText();

}  // namespace velora::signal_safe
