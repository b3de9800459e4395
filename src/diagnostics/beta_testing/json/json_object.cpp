/*
 * Names what a JSON object holds, and copies containers one level deep to the mutability wanted.
 */
#include "diagnostics/beta_testing/json/json_object.h"

namespace velora::beta_testing {
namespace {

JsonRef copyOf(const JsonRef& object, bool isMutable) {
  // A container is shared as it is only when it and the wanted copy are both immutable. A new
  // container holds the same element objects.
  if (const auto* array = object->as<BetaJsonArray>(); array && (isMutable || array->isMutable())) {
    return makeJson(BetaJsonArray({array->objects().begin(), array->objects().end()}, isMutable));
  }
  if (const auto* dictionary = object->as<BetaJsonDictionary>(); dictionary && (isMutable || dictionary->isMutable())) {
    return makeJson(BetaJsonDictionary(dictionary->entries(), isMutable));
  }
  return object;
}

}  // namespace

std::string JsonObject::className() const {
  // In the order of the variant's alternatives, whose index picks the name. The unsupported one
  // comes last and brings its own.
  constexpr std::array kNames = {"Null",   "Number", "Number",        "Number",
                                 "Number", "String", "BetaJsonArray", "BetaJsonDictionary"};
  return as<UnsupportedObject>() ? as<UnsupportedObject>()->className : kNames.at(held.index());
}

JsonRef copy(const JsonRef& object) {
  return copyOf(object, false);
}

JsonRef mutableCopy(const JsonRef& container) {
  return copyOf(container, true);
}

}  // namespace velora::beta_testing
