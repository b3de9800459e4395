#pragma once

class QPainter;
class QPixmap;
class QWidget;

namespace velora::ui {

/// Qt's painter never draws a point smaller than a pixel, so on a display where a point takes less, as a phone shrunk
/// to fit a small screen, what it paints would come out too large and cut off. Call this on a painter just begun: it
/// scales by the ratio of its paint device whenever that is below one, and does nothing otherwise.
void fitPointsToSmallPixels(QPainter& painter);

/// The widget as `QWidget::grab` shows it. Where a point takes less than a pixel, Qt's own grab clips each child to
/// where it would lie a pixel a point, and so leaves the children out: the widget is drawn a pixel a point, then
/// shrunk.
QPixmap grabShown(QWidget& widget);

/// For a widget that Qt draws itself, as a text editor, which no call of `fitPointsToSmallPixels` can reach: where a
/// point takes less than a pixel, its parent view draws it instead, a pixel a point and then shrunk, and the widget's
/// own paint event must then draw nothing (see `isDrawnByParent`).
void drawShrunkByParent(QWidget& widget);
bool isDrawnByParent(const QWidget& widget);
/// Call on a paint event of `painted`, which is `widget` or a part of it that paints for it, as an editor's viewport:
/// true where the event must draw nothing. Qt asks again only for the part that changed, as a blinking caret, and
/// its points lie elsewhere than the same part drawn shrunk: the parent is then asked to draw the whole widget anew.
bool leavesPaintToParent(QWidget& widget, const QWidget& painted, const QEvent& event);
/// Draws the children of `parent` that are drawn by it, with its painter, which `fitPointsToSmallPixels` has fitted.
void drawShrunkChildren(QPainter& painter, const QWidget& parent);

}  // namespace velora::ui
