/*
 * Draws the route in two steps. render turns the display context's fragments into a strip of
 * triangles, and draw paints the strip into an image, which it reuses until the next render or a
 * change of pixel ratio.
 */
#include "screens/map/map_overlay_view.h"

#include <QPainter>

namespace velora::screens {
namespace {

// Across the strip: a bright centre, darker rims, and clear margins into which the edges fade.
constexpr std::array<QRgb, 16> kPathTexture{0,          0,          0,          0,          0xffe1e1e1, 0xffebebeb,
                                            0xfff5f5f5, 0xffffffff, 0xffffffff, 0xfff5f5f5, 0xffebebeb, 0xffe1e1e1,
                                            0,          0,          0,          0};

}  // namespace

MapOverlayView::MapOverlayView() {
  setTouchTransparent(true);
}

void MapOverlayView::render() {
  strip_.clear();
  if (recordingDisplayContext) {
    strip_ = routeStrip(recordingDisplayContext->getDisplayFragments(), speedColoring ? &speedProfile : nullptr);
  }
  if (speedColoring) {
    appendScaleBar(strip_, bounds());
  }
  // Discards the cached image; without this, draw would go on showing the old strip.
  frame_ = {};
  update();
}

void MapOverlayView::draw(QPainter& painter) {
  if (frame_.isNull() || frame_.devicePixelRatio() != devicePixelRatioF()) {
    // In device pixels: 320 by 480 at a ratio of 2 makes 640 by 960.
    frame_ = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(devicePixelRatioF());
    frame_.fill(Qt::transparent);
    fillTriangleStrip(frame_, strip_, kPathTexture);
  }
  painter.drawImage(QPointF(), frame_);
}

}  // namespace velora::screens
