#pragma once

#include <compare>

namespace velora::ui {

/// The place of a row in a table. Paths sort in the order in which their rows are shown.
struct IndexPath {
  int section = 0;
  int row = 0;

  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace velora::ui
