#pragma once

#include <functional>
#include <optional>

#include "diagnostics/beta_testing/json/json_object.h"
#include "diagnostics/beta_testing/json/json_options.h"

namespace velora::beta_testing {

/// Answers what to write in the object's place, or null to fail.
using UnsupportedClassFormatter = std::function<JsonRef(const UnsupportedObject&)>;

// Both write UTF-8. A failure answers none, and fills `error` if there is one.

/// Takes an array or a dictionary.
std::optional<std::string> serializeCollection(const JsonRef& collection, unsigned options = 0,
                                               const UnsupportedClassFormatter& formatter = {},
                                               BetaJsonError* error = nullptr);

std::optional<std::string> serializeString(const JsonRef& string, unsigned options = 0, bool includeQuotes = true,
                                           BetaJsonError* error = nullptr);

}  // namespace velora::beta_testing
