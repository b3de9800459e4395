#include "ui/core/small_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace velora::ui {
namespace {

constexpr const char* kDrawnByParent = "veloraDrawnByParent";

// The child being drawn into an image for its parent, which then draws itself as Qt does.
const QWidget* childInImage = nullptr;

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
    painter.drawImage(QRectF(child->geometry()), full);
  }
}

}  // namespace velora::ui
