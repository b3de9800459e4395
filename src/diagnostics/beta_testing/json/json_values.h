#pragma once

#include "diagnostics/beta_testing/json/json_object.h"
#include "platform/value.h"

namespace velora::beta_testing {

/// Dates and data become `UnsupportedObject`s that hold the `platform::Value`.
JsonRef jsonFromValue(const platform::Value& value);

/// Null for no object.
platform::Value valueFromJson(const JsonRef& object);

}  // namespace velora::beta_testing
