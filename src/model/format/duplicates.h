#pragma once

#include <algorithm>
#include <vector>

namespace velora::model {

/// Where an element equals an earlier one, in ascending order.
template <typename List>
std::vector<size_t> indicesForDuplicateObjects(const List& list) {
  std::vector<size_t> indices;
  for (auto element = list.begin(); element != list.end(); ++element) {
    if (std::find(list.begin(), element, *element) != element) {
      indices.push_back(static_cast<size_t>(element - list.begin()));
    }
  }
  return indices;
}

/// The first of equal elements stays, and so does the order.
template <typename List>
void removeDuplicateObjects(List& list) {
  const std::vector<size_t> indices = indicesForDuplicateObjects(list);
  for (auto index = indices.rbegin(); index != indices.rend(); ++index) {
    list.erase(list.begin() + *index);
  }
}

template <typename List>
List arrayByRemovingDuplicateObjects(List list) {
  removeDuplicateObjects(list);
  return list;
}

}  // namespace velora::model
