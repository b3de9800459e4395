#pragma once

#include <functional>

#include "model/store/attribute.h"

namespace velora::model {

/// An empty one is satisfied by every record.
template <typename T>
using Predicate = std::function<bool(const T&)>;

/// Whether the first record goes before the second. Records that it does not tell apart stay in the order of insertion.
template <typename T>
using Ordering = std::function<bool(const T&, const T&)>;

template <typename T>
struct FetchRequest {
  Predicate<T> where = {};
  Ordering<T> sortedBy = {};
  /// 0 for all.
  size_t limit = 0;
};

/// Unset attributes come first.
template <typename T, typename Held>
Ordering<T> ascending(Attribute<Held> T::*key) {
  return [key](const T& a, const T& b) { return (a.*key).optional() < (b.*key).optional(); };
}

/// Unset attributes come last.
template <typename T, typename Held>
Ordering<T> descending(Attribute<Held> T::*key) {
  return [key](const T& a, const T& b) { return (b.*key).optional() < (a.*key).optional(); };
}

/// The same request, for code that handles records of any entity.
template <typename T>
FetchRequest<Record> untyped(FetchRequest<T> request) {
  FetchRequest<Record> result{.limit = request.limit};
  if (request.where) {
    result.where = [where = std::move(request.where)](const Record& a) { return where(static_cast<const T&>(a)); };
  }
  if (request.sortedBy) {
    result.sortedBy = [before = std::move(request.sortedBy)](const Record& a, const Record& b) {
      return before(static_cast<const T&>(a), static_cast<const T&>(b));
    };
  }
  return result;
}

}  // namespace velora::model
