#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velora::beta_testing {

/// Skips what is not of the alphabet, and ends at the first group that is padded or cut short. None when the bytes
/// would be more than `capacity`.
std::optional<std::string> base64Decode(std::string_view text, std::size_t capacity);

}  // namespace velora::beta_testing
