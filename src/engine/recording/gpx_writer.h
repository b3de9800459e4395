#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/recording/records.h"

namespace velora::engine {

/// A document is valid GPX only with a creator and the version "1.1".
struct GpxHeader {
  std::optional<std::string> creator;
  std::optional<std::string> version;
  std::string name;
  std::string description;
};

/// Writes one track, with a segment for each stretch between pauses. Answers whether every byte reached the file.
[[nodiscard]] bool writeGpx(const std::filesystem::path& path, const GpxHeader& header,
                            std::span<const LocationRecord> track);

}  // namespace velora::engine
