#include "ui/core/screen_pixels.h"

#include <QWidget>
#include <QWindow>

// Qt's own, exported but declared in no public header: the window system's geometry of a window, in its pixels. The
// position of a window in points is rounded, and mapping it back to pixels could be off by one.
// It is virtual in Qt, and declared here as it is not, so the call is to the base's own, which Qt's X platform keeps
// where the window system last placed the window (the window's fit is tested against X's).
class Q_GUI_EXPORT QPlatformWindow {
public:
  QRect geometry() const;
};

namespace velora::ui {

QRect nativeGeometry(const QWindow& window) {
  const QPlatformWindow* platform = window.handle();
  return platform ? platform->geometry() : QRect();
}

QRect toScreenPixels(const QWidget& widget, const QRect& local) {
  const QWidget* top = widget.window();
  const QWindow* window = top->windowHandle();
  const QRect inside = window ? nativeGeometry(*window) : QRect();
  if (inside.isNull()) {
    return {widget.mapToGlobal(local.topLeft()), local.size()};
  }
  // The window's size in points is rounded, and only the window system knows it to the pixel.
  if (&widget == top && local == widget.rect()) {
    return inside;
  }
  const double ratio = window->devicePixelRatio();
  const QPointF corner = QPointF(widget.mapTo(top, local.topLeft())) * ratio;
  const QPointF far = QPointF(widget.mapTo(top, local.topLeft() + QPoint(local.width(), local.height()))) * ratio;
  return QRect(inside.topLeft() + corner.toPoint(), inside.topLeft() + far.toPoint() - QPoint(1, 1));
}

QPoint fromScreenPixels(const QWidget& widget, const QPoint& screen) {
  const QWidget* top = widget.window();
  const QWindow* window = top->windowHandle();
  const QRect inside = window ? nativeGeometry(*window) : QRect();
  if (inside.isNull()) {
    return widget.mapFromGlobal(screen);
  }
  const QPointF inTop = QPointF(screen - inside.topLeft()) / window->devicePixelRatio();
  return widget.mapFrom(top, inTop.toPoint());
}

}  // namespace velora::ui
