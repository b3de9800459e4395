#pragma once

#include <optional>

namespace velora::app {

/// Sets how many pixels a point takes: `scale`, or else as many as suit the display. Call it before the Qt application
/// is made. Throws `StartupError` when there is no display.
void prepareDisplay(std::optional<double> scale);

}  // namespace velora::app
