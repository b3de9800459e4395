#pragma once

#include <QColor>

namespace velora::screens {

// Each kind of map has its own way from red, at the ratio 0 and the slowest, to green, at 1 and the fastest.

/// Of `VeloraMapView`: pure colours, with yellow at 0.65.
QColor routeMapColorForRatio(float ratio);

/// Of `MapOverlayView`: pure colours, with yellow at 0.5, and dark red below 0.
QColor overlayColorForRatio(float ratio);

/// Of the heat maps: softer colours, with amber at 0.5.
QColor heatMapColorForRatio(float ratio);

}  // namespace velora::screens
