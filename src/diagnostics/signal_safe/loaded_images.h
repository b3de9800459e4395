#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "diagnostics/signal_safe/fixed_text.h"

struct link_map;

namespace velora::signal_safe {

/// The program, or one shared library.
struct LoadedImage {
  /// Valid for as long as the cursor that found the image.
  std::string_view path;
  /// Of its header.
  std::uintptr_t base = 0;
  /// From there to the end of its highest segment.
  std::uintptr_t size = 0;
  /// The start of its build id.
  std::optional<std::array<std::uint8_t, 16>> uuid;
  const link_map* entry = nullptr;

  bool contains(std::uintptr_t address) const { return address - base < size; }
};

/// Goes through the loader's list, in its order and without its lock.
class ImageCursor {
public:
  ImageCursor();

  /// None after the last. Images whose header cannot be read are passed over.
  std::optional<LoadedImage> next();

private:
  std::uintptr_t entry_;
  int entriesLeft_;
  FixedText<511> programPath_;
};

}  // namespace velora::signal_safe
