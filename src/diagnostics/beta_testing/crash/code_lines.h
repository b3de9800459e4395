#pragma once

#include <cstdint>
#include <span>

/// How a crash record describes code. Safe in a signal handler.
namespace velora::beta_testing {

class PackFile;

/// An array with a line for each frame: its index, image, address, symbol and offset. Symbols are those that the images
/// export, as they spell them.
void packBacktraceSymbols(PackFile& record, std::span<const std::uintptr_t> frames);

/// An array with a line for each image: its addresses, name, architecture, UUID and path.
void packLoadedImages(PackFile& record);

}  // namespace velora::beta_testing
