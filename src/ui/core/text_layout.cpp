/*
 * Text is broken and measured with Qt's own layout and metrics before it is painted. textSize
 * measures the lines that wrapText returns, so both agree on where the text breaks. drawFittedText
 * lets fontThatFits shrink the font first and elides only what is still too wide. No state is kept
 * between calls.
 */
#include "ui/core/text_layout.h"

#include <QTextLayout>

namespace velora::ui {

QStringList wrapText(const QString& text, const QFont& font, double width, int maxLines) {
  if (text.isEmpty()) {
    return {};
  }
  // QTextLayout breaks at a line separator, not at '\n'. One character replaces one, so the
  // positions of a line also index `text`.
  QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const bool more = line.textStart() + line.textLength() < text.size();
    // The last line allowed takes all the remaining text, not just its own piece, so that the
    // elision has something to cut. With `maxLines` 0 this never holds, as the left side is at
    // least 1.
    if (more && lines.size() + 1 == maxLines) {
      const QString rest = text.mid(line.textStart()).replace(u'\n', u' ');
      lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
      break;
    }
    QString piece = text.mid(line.textStart(), line.textLength());
    while (more && !piece.isEmpty() && piece.back().isSpace()) {
      piece.chop(1);
    }
    lines.append(piece.remove(u'\n'));
    if (lines.size() == maxLines) {
      break;
    }
  }
  layout.endLayout();
  return lines;
}

QSizeF textSize(const QString& text, const QFont& font, double width, int maxLines) {
  const QFontMetricsF metrics(font);
  const QStringList lines = wrapText(text, font, width, maxLines);
  double widest = 0;
  for (const QString& line : lines) {
    // An overhanging last letter counts when lines are broken, so a box of the bare advance could wrap the text anew.
    widest = std::max({widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).right()});
  }
  return {std::ceil(widest), std::ceil(static_cast<double>(lines.size()) * metrics.height())};
}

// Goes down a pixel at a time: from 17 with a minimum of 12.5 it stops at 13 at the latest, where
// the text may still be too wide. A font sized in points has a pixel size of -1 and comes back
// unchanged.
QFont fontThatFits(const QString& text, QFont font, double width, double minimumSize) {
  while (font.pixelSize() - 1 >= std::max(minimumSize, 1.0) && QFontMetricsF(font).horizontalAdvance(text) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, double minimumSize,
                    Qt::Alignment alignment) {
  const QFont fitted = fontThatFits(text, font, box.width(), minimumSize);
  const QFontMetricsF metrics(fitted);
  const bool fits = metrics.horizontalAdvance(text) <= box.width();
  painter.setFont(fitted);
  painter.drawText(box, static_cast<int>(alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                   fits ? text : metrics.elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace velora::ui
