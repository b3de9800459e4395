#pragma once

#include <array>

#include "diagnostics/beta_testing/json/json_object.h"

namespace velora::beta_testing {

/// A string's decoded bytes, or a number's eight.
struct TokenValue {
  /// The numbers enter the probing.
  enum class Type { String = 5, Signed = 7, Unsigned = 11, Real = 13 };

  template <typename Number>
  static TokenValue of(Type type, Number number) {
    return {type, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
  }

  Type type = Type::String;
  std::string bytes;

  bool operator==(const TokenValue&) const = default;
};

/// Makes one object serve for the keys and values that a text repeats. What is hit often stays, and the rest ages out.
class BetaJsonTokenCache {
public:
  JsonRef object(const TokenValue& value);
  /// An entry with the key and its hash, which is worked out once for each cached key.
  BetaJsonDictionary::Entry key(const TokenValue& value);

  void clear();

private:
  struct Item {
    JsonRef object;
    std::uint32_t hash = 0;
    std::uint32_t keyHash = 0;
    TokenValue value;
    std::uint8_t age = 0;
  };

  static constexpr std::size_t kCount = 1024;

  /// Null when the value is not cached and there is no room for it.
  Item* itemFor(const TokenValue& value);
  void ageAnyItem();

  std::vector<Item> items_ = std::vector<Item>(kCount);
  std::uint32_t generator_ = 1;
};

}  // namespace velora::beta_testing
