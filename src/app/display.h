#pragma once

#include <optional>

namespace velora::ui {
class Window;
}

namespace velora::app {

/// Call it before the Qt application is made. Throws `StartupError` when there is no display.
void prepareDisplay(std::optional<double> scale);

/// Sets how many pixels a point takes: `scale`, or else as many as suit the display, unless QT_SCALE_FACTOR has said.
/// Call it once the Qt application is made, before it opens a window.
void zoomDisplay(std::optional<double> scale);

/// From now on the zoom follows the window's size, so that the whole phone shows, centred, at whatever size the
/// window manager gives the window, larger or smaller than asked. Does nothing where `zoomDisplay` left the zoom to
/// QT_SCALE_FACTOR, or was not called.
void fitZoomToWindow(ui::Window& window);

/// The zoom that shows the whole of a phone of `phone` points in a window of `pixels` device pixels.
double zoomToFit(double pixelsWide, double pixelsHigh, double phoneWide, double phoneHigh);

}  // namespace velora::app
