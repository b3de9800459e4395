#pragma once

#include <QRect>

class QWidget;
class QWindow;

namespace velora::ui {

/// The window's inside in the screen's own pixels, as the window system has placed it; null before it is shown.
QRect nativeGeometry(const QWindow& window);

/// Where `local`, in the points of `widget`, lies on the screen in the screen's own pixels, as the window system and
/// assistive tools count them. Qt's positions are in points, which a zoom makes larger or smaller than a pixel.
QRect toScreenPixels(const QWidget& widget, const QRect& local);

/// The point of `widget`, in its points, that lies at `screen` in the screen's own pixels.
QPoint fromScreenPixels(const QWidget& widget, const QPoint& screen);

}  // namespace velora::ui
