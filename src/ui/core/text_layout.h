#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace velora::ui {

/// Breaks the text into lines no wider than `width`. What does not fit into `maxLines` (0 for any number) ends in "…".
QStringList wrapText(const QString& text, const QFont& font, double width, int maxLines = 0);

/// The room that the text takes when wrapped, rounded up to whole points.
QSizeF textSize(const QString& text, const QFont& font, double width = 1e6, int maxLines = 0);

/// The largest form of `font`, down to `minimumSize`, in which the text fits the width on one line.
QFont fontThatFits(const QString& text, QFont font, double width, double minimumSize);

/// Draws one line in the painter's pen, shrunk as far as `minimumSize` and then cut short to fit the box.
void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, double minimumSize,
                    Qt::Alignment alignment = Qt::AlignCenter);

}  // namespace velora::ui
