#include "ui/core/small_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace velora::ui {
namespace {

constexpr const char* kDrawnByParent = "veloraDrawnByParent";

// The child being drawn into an image for its parent, which then draws itself as Qt does.
const QWidget* childInImage = nullptr;

/// An editor draws its caret by inverting what lies beneath it. In an image of the editor alone nothing does, and the
/// inverted clear pixels come out lighter than they are opaque, which no drawing of the image shows as they were
/// meant. They are turned back here, and the region that they cover, in the image's pixels, is returned.
QRegion takeInvertedPixels(QImage& image) {
  QRegion inverted;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
      const QRgb pixel = x < image.width() ? row[x] : 0;
      const int alpha = qAlpha(pixel);
      const bool isInverted = qRed(pixel) > alpha || qGreen(pixel) > alpha || qBlue(pixel) > alpha;
      if (isInverted) {
        row[x] = (~pixel & RGB_MASK) | (pixel & ~RGB_MASK);
        start = start < 0 ? x : start;
      } else if (start >= 0) {
        inverted += QRect(start, y, x - start, 1);
        start = -1;
      }
    }
  }
  return inverted;
}

/// Inverts what the painter has drawn so far over `region`, in its points, as the editor would have on the screen
/// itself: in whole pixels, each at least one wide, so that a caret thinner than a pixel still shows.
void invertOnScreen(QPainter& painter, const QRegion& region) {
  if (region.isEmpty()) {
    return;
  }
  const QTransform toPixels = painter.deviceTransform();
  QRegion pixels;
  for (const QRect& box : region) {
    const QRectF mapped = toPixels.mapRect(QRectF(box));
    const int left = qRound(mapped.left());
    const int top = qRound(mapped.top());
    pixels += QRect(QPoint(left, top), QPoint(std::max(qRound(mapped.right()), left + 1) - 1,
                                              std::max(qRound(mapped.bottom()), top + 1) - 1));
  }
  painter.save();
  painter.setWorldTransform(toPixels.inverted() * painter.worldTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  for (const QRect& box : pixels) {
    painter.fillRect(box, Qt::white);
  }
  painter.restore();
}

}  // namespace

void fitPointsToSmallPixels(QPainter& painter) {
  // The engine's device is the one that holds the pixels: the window's store, a grab's pixmap or an image, whereas
  // the painter's own device is the widget itself.
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* pixels = engine ? engine->paintDevice() : nullptr;
  const double ratio = pixels ? pixels->devicePixelRatioF() : 1;
  if (ratio >= 1) {
    return;
  }
  // Where a widget lies in the window is already in the device's transform, in points taken as pixels: the scale
  // has to apply after it, to the widget's place as much as to its drawing.
  const QTransform device = painter.deviceTransform();
  painter.setWorldTransform(device * QTransform::fromScale(ratio, ratio) * device.inverted() *
                            painter.worldTransform());
}

QPixmap grabShown(QWidget& widget) {
  const double ratio = widget.devicePixelRatioF();
  if (ratio >= 1) {
    return widget.grab();
  }
  QPixmap full(widget.size());
  full.fill(Qt::transparent);
  widget.render(&full, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  QPixmap shrunk =
      full.scaled((QSizeF(widget.size()) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  shrunk.setDevicePixelRatio(ratio);
  return shrunk;
}

void drawShrunkByParent(QWidget& widget) {
  widget.setProperty(kDrawnByParent, true);
}

bool isDrawnByParent(const QWidget& widget) {
  return widget.devicePixelRatioF() < 1 && &widget != childInImage && widget.property(kDrawnByParent).toBool();
}

bool leavesPaintToParent(QWidget& widget, const QWidget& painted, const QEvent& event) {
  if (event.type() != QEvent::Paint || !isDrawnByParent(widget)) {
    return false;
  }
  const QRegion asked = static_cast<const QPaintEvent&>(event).region();
  if (QWidget* parent = widget.parentWidget(); parent && !(QRegion(painted.rect()) - asked).isEmpty()) {
    parent->update(widget.geometry());
  }
  return true;
}

void drawShrunkChildren(QPainter& painter, const QWidget& parent) {
  if (parent.devicePixelRatioF() >= 1) {
    return;
  }
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isHidden() || !isDrawnByParent(*child)) {
      continue;
    }
    QImage full(child->size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    childInImage = child;
    child->render(&full, {}, {}, QWidget::DrawChildren);
    childInImage = nullptr;
    const QRegion inverted = takeInvertedPixels(full);
    painter.drawImage(QRectF(child->geometry()), full);
    invertOnScreen(painter, inverted.translated(child->pos()));
  }
}

}  // namespace velora::ui
