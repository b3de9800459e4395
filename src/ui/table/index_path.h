#pragma once

#include <compare>

namespace velora::ui {

/// The place of a row in a table. Paths sort in the order in which their rows are shown.
struct IndexPath {
  int section = 0;
  int row = 0;

  // clang-tidy 14 takes the zero that a defaulted comparison compares with for a null pointer.

  auto operator<=>(const IndexPath&) const = default;  // NOLINT(modernize-use-nullptr)
};

}  // namespace velora::ui
