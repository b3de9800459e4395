#include "ui/web/engine/shrunk_page.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEngineView>

#include "ui/core/small_pixels.h"

namespace velora::ui {

ShrunkPage::ShrunkPage(QWebEngineView& view) : QObject(&view), view_(view) {
  view_.installEventFilter(this);
  for (QObject* child : view_.children()) {
    watch(child);
  }
}

void ShrunkPage::watch(QObject* child) {
  if (child->isWidgetType()) {
    child->installEventFilter(this);
  }
}

void ShrunkPage::followZoom(QQuickWidget& scene) {
  const double zoom = scene.devicePixelRatioF();
  // Posted, not sent: the scene makes its image anew on it, which it must not do while being painted.
  if (zoomed_ == &scene && zoom != zoom_) {
    QCoreApplication::postEvent(&scene, new QEvent(QEvent::ScreenChangeInternal));
  }
  zoomed_ = &scene;
  zoom_ = zoom;
}

double ShrunkPage::fit(QQuickWidget& scene) {
  const double ratio = std::min(1.0, scene.devicePixelRatioF());
  QQuickItem* content = scene.quickWindow() ? scene.quickWindow()->contentItem() : nullptr;
  if (content && content->scale() != ratio) {
    content->setTransformOrigin(QQuickItem::TopLeft);
    content->setScale(ratio);
  }
  return ratio;
}

bool ShrunkPage::drawn(QQuickWidget& scene, const QEvent& event) {
  if (fit(scene) >= 1) {
    return false;
  }
  QPainter painter(&scene);
  fitPointsToSmallPixels(painter);
  painter.drawImage(QRectF(scene.rect()), scene.grabFramebuffer());
  // Qt asks again for the part of the scene that changed by its place in the scene's image taken as points, which is
  // not where that part is drawn: the whole scene is drawn anew on a later turn.
  if (!(scene.visibleRegion() - static_cast<const QPaintEvent&>(event).region()).isEmpty()) {
    scene.update();
  }
  return true;
}

bool ShrunkPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_) {
    // The widget that draws the page is made later, and made anew when the page moves to another site.
    if (event->type() == QEvent::ChildAdded) {
      watch(static_cast<QChildEvent*>(event)->child());
    }
    return false;
  }
  auto* scene = qobject_cast<QQuickWidget*>(watched);
  if (scene && event->type() == QEvent::Paint) {
    followZoom(*scene);
    return drawn(*scene, *event);
  }
  if (scene && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    fit(*scene);
  }
  return false;
}

}  // namespace velora::ui
