/*
 * Decodes Base64 text into bytes. Foreign symbols are dropped first, then decodeGroup turns each
 * group of four into up to three bytes, and the size reached so far decides whether another group
 * is read.
 */
#include "diagnostics/beta_testing/base64.h"

namespace velora::beta_testing {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kGroupSymbols = 4;
constexpr std::size_t kGroupBytes = 3;

/// Takes up to four symbols. Those that are missing count as padding.
std::string decodeGroup(std::string_view group) {
  const std::string_view symbols = group.substr(0, group.find_last_not_of('=') + 1);
  if (symbols.empty() || symbols.find('=') != std::string_view::npos) {
    return {};
  }
  unsigned bits = 0;
  for (std::size_t index = 0; index < kGroupSymbols; ++index) {
    bits = bits << 6 | (index < symbols.size() ? kAlphabet.find(symbols[index]) : 0);
  }
  const std::string bytes = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
  // Two symbols give one byte and three give two: "TQ==" leaves T and Q, 19 and 16, whose first
  // eight bits are 77, "M". A lone symbol has only six bits and gives nothing.
  return bytes.substr(0, symbols.size() - 1);
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text, std::size_t capacity) {
  std::string symbols(text);
  std::erase_if(symbols, [](char symbol) { return symbol != '=' && kAlphabet.find(symbol) == std::string_view::npos; });
  std::string bytes;
  // A group that gave fewer than three bytes leaves the size behind, which ends the loop.
  for (std::size_t start = 0; start < symbols.size() && bytes.size() == start / kGroupSymbols * kGroupBytes;
       start += kGroupSymbols) {
    bytes += decodeGroup(std::string_view(symbols).substr(start, kGroupSymbols));
  }
  return bytes.size() <= capacity ? std::optional(bytes) : std::nullopt;
}

}  // namespace velora::beta_testing
