#pragma once

#include <memory>

namespace velora::ui {

/// Keeps the object alive until the next turn of the run loop, because one of its own callbacks may be running.
void releaseLater(std::shared_ptr<void> object);

/// Lets go of everything kept so far. For shutting down, when no callback is running and no further turn will come.
void releasePendingNow();

}  // namespace velora::ui
