#pragma once

#include "diagnostics/beta_testing/json/json_options.h"
#include "diagnostics/beta_testing/json/token_cache.h"

class QString;

namespace velora::beta_testing {

/// Reads UTF-8 texts whose top level is an array or a dictionary. It may read many in turn, which then share its cache.
/// A failure answers null, and fills `error` if there is one.
class BetaJsonDecoder {
public:
  /// Throws `std::invalid_argument` for options that do not exist.
  explicit BetaJsonDecoder(unsigned parseOptions = 0);

  JsonRef objectWithData(std::string_view text, BetaJsonError* error = nullptr) { return parse(text, false, error); }
  JsonRef mutableObjectWithData(std::string_view text, BetaJsonError* error = nullptr) {
    return parse(text, true, error);
  }
  JsonRef objectWithString(const QString& text, BetaJsonError* error = nullptr) { return parse(text, false, error); }
  JsonRef mutableObjectWithString(const QString& text, BetaJsonError* error = nullptr) {
    return parse(text, true, error);
  }

  void clearCache() { cache_.clear(); }

private:
  JsonRef parse(std::string_view text, bool isMutable, BetaJsonError* error);
  JsonRef parse(const QString& text, bool isMutable, BetaJsonError* error);

  unsigned options_;
  BetaJsonTokenCache cache_;
};

}  // namespace velora::beta_testing
