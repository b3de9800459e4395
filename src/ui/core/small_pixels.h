#pragma once

class QPainter;

namespace velora::ui {

/// Qt's painter never draws a point smaller than a pixel, so on a display where a point takes less, as a phone shrunk
/// to fit a small screen, what it paints would come out too large and cut off. Call this on a painter just begun: it
/// scales by the ratio of its paint device whenever that is below one, and does nothing otherwise.
void fitPointsToSmallPixels(QPainter& painter);

}  // namespace velora::ui
