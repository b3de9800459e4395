#pragma once

#include <optional>

namespace velora::app {

/// Call it before the Qt application is made. Throws `StartupError` when there is no display.
void prepareDisplay(std::optional<double> scale);

/// Sets how many pixels a point takes: `scale`, or else as many as suit the display, unless QT_SCALE_FACTOR has said.
/// Call it once the Qt application is made, before it opens a window.
void zoomDisplay(std::optional<double> scale);

}  // namespace velora::app
