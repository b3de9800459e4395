#pragma once

#include <any>
#include <string>
#include <variant>

#include "diagnostics/beta_testing/json/json_containers.h"

namespace velora::beta_testing {

/// Something that JSON has no form for, such as a date. The serializer hands it to the caller's formatter.
struct UnsupportedObject {
  std::string className;
  std::any value;
};

struct JsonObject {
  /// Null when it holds something else.
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&held);
  }
  template <typename T>
  T* as() {
    return std::get_if<T>(&held);
  }

  /// For messages.
  std::string className() const;

  /// Strings are UTF-8. An integer is unsigned only when it is too large to be signed.
  std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, BetaJsonArray,
               BetaJsonDictionary, UnsupportedObject>
      held;
};

template <typename T>
JsonRef makeJson(T value) {
  return std::make_shared<JsonObject>(JsonObject{std::move(value)});
}

/// An immutable container with the same objects; anything that cannot change is its own copy.
JsonRef copy(const JsonRef& object);
JsonRef mutableCopy(const JsonRef& container);

struct BetaJsonError {
  static constexpr const char* kDomain = "BetaJsonErrorDomain";
  static constexpr int kCode = -1;

  std::string description;
  /// Where a parser stood: the byte, and the line counted from 1. Both are 0 for other errors.
  std::size_t atIndex = 0;
  std::size_t lineNumber = 0;
};

/// Neither the parser nor the serializer goes deeper, which keeps a hostile text or a cycle from exhausting the stack.
inline constexpr int kMaxJsonDepth = 512;

}  // namespace velora::beta_testing
