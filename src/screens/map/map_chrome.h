#pragma once

#include <functional>

#include <QMarginsF>

#include "ui/shell/navigation_bar.h"

namespace velora::ui {
class SegmentedControl;
}

namespace velora::screens {

// What the map screens have in common.

/// Kept free around a route on a whole screen, for the legend and for the markers at its edges.
inline constexpr QMarginsF kRoutePadding{30, 72, 30, 30};

/// A new switch between "Distance", which is selected, and "Pace".
ui::SegmentedControl* makeRouteStyleControl(std::function<void(bool showsPace)> action);

/// The crosshair, which brings the route back into sight.
ui::BarItem locateItem(std::function<void()> action);

/// For a screen outside a navigation stack: adds a bar "Route Info" at the top of the view.
ui::NavigationBar* addRouteBar(ui::View& view, std::function<void()> done, std::function<void()> locate);

/// What such a bar leaves of the view.
QRectF frameBelowRouteBar(const ui::View& view);

void showRouteMissingAlert();

}  // namespace velora::screens
