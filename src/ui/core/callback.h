#pragma once

#include <functional>

namespace velora::ui {

/// Calls the callback if there is one. It is taken by value, so that it may replace itself or delete its holder.
template <typename... Params, typename... Args>
void notify(std::function<void(Params...)> callback, Args&&... args) {
  if (callback) {
    callback(std::forward<Args>(args)...);
  }
}

}  // namespace velora::ui
