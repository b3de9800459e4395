/*
 * Lays out and draws text that can wrap, shrink and be held to a number of lines. `fittedFont`
 * lowers the size until `fits` accepts it, and `draw` repeats that search at each paint, so no
 * fitted size is stored that could go stale. The test and the drawing both take their limit from
 * `linesThatFit`, which keeps them in agreement.
 */
#include "ui/controls/label.h"

#include <algorithm>

#include "ui/core/text_layout.h"

namespace velora::ui {
namespace {

// A line's box has room above and below its letters, so the lines may overhang the label by this much of one line.
constexpr double kLineOverhang = 0.25;

}  // namespace

Label::Label(const QString& text, const QFont& font, const QColor& color) : text_(text), textColor_(color) {
  setFont(font);
  setTouchTransparent(true);
}

void Label::setText(const QString& text) {
  if (text != text_) {
    text_ = text;
    updateGeometry();
    update();
  }
}

void Label::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void Label::setHighlightedTextColor(const QColor& color) {
  highlightedTextColor_ = color;
  update();
}

void Label::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  update();
}

void Label::setAlignment(Qt::Alignment alignment) {
  // An alignment that names only a side is centred vertically; `AlignRight` alone would otherwise
  // lack a vertical part.
  alignment_ = alignment.testAnyFlags(Qt::AlignVertical_Mask) ? alignment : alignment | Qt::AlignVCenter;
  update();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  update();
}

void Label::setShrinksToFit(double minimumFontSize) {
  minimumFontSize_ = minimumFontSize;
  update();
}

void Label::setShadow(const QColor& color, const QPointF& offset) {
  shadowColor_ = color;
  shadowOffset_ = offset;
  update();
}

QFont Label::fittedFont() const {
  QFont fitted = font();
  // Goes down a pixel at a time: from 17 with a minimum of 12 it ends at 12 at the latest, whether
  // that fits or not. A minimum of 0 turns shrinking off, and a font sized in points, whose pixel
  // size is -1, is left as it is.
  while (minimumFontSize_ > 0 && fitted.pixelSize() - 1 >= minimumFontSize_ && !fits(fitted)) {
    fitted.setPixelSize(fitted.pixelSize() - 1);
  }
  return fitted;
}

bool Label::isTruncated() const {
  return !fits(fittedFont());
}

QSize Label::sizeHint() const {
  // A label without a width yet is measured unwrapped.
  const bool wraps = numberOfLines_ != 1 && width() > 0;
  return textSize(text_, font(), wraps ? width() : QWIDGETSIZE_MAX, numberOfLines_).toSize();
}

int Label::heightForWidth(int width) const {
  return textSize(text_, font(), width, numberOfLines_).toSize().height();
}

QStringList Label::shownTexts() const {
  return text_.isEmpty() ? QStringList() : QStringList{text_};
}

int Label::linesThatFit(const QFont& font) const {
  const int room = std::max(1, static_cast<int>(height() / QFontMetricsF(font).height() + kLineOverhang));
  return numberOfLines_ > 0 ? std::min(numberOfLines_, room) : room;
}

bool Label::fits(const QFont& font) const {
  // A word that is broken across two lines reads as two words, so a label of several lines shrinks to keep it whole;
  // but not for a word that no size it may take keeps whole, such as a folder's path, which breaks either way.
  const QFontMetricsF metrics(font);
  QFont smallest = font;
  if (minimumFontSize_ > 0) {
    smallest.setPixelSize(static_cast<int>(minimumFontSize_));
  }
  const QFontMetricsF smallestMetrics(smallest);
  const QStringList words = text_.split(u' ', Qt::SkipEmptyParts);
  const bool breaksAWord = numberOfLines_ != 1 && std::ranges::any_of(words, [&](const QString& word) {
                             return metrics.horizontalAdvance(word) > width() &&
                                    (minimumFontSize_ <= 0 || smallestMetrics.horizontalAdvance(word) <= width());
                           });
  // Wrapped without passing a limit, because lines already cut to it would always seem to fit.
  return !breaksAWord && wrapText(text_, font, width()).size() <= linesThatFit(font);
}

void Label::draw(QPainter& painter) {
  const QFont fitted = fittedFont();
  painter.setFont(fitted);
  if (shadowColor_.isValid()) {
    // The shadow is drawn first, so that the letters lie over it.
    painter.setPen(shadowColor_);
    drawLines(painter, bounds().translated(shadowOffset_), fitted);
  }
  painter.setPen(highlighted_ && highlightedTextColor_.isValid() ? highlightedTextColor_ : textColor_);
  drawLines(painter, bounds(), fitted);
}

void Label::drawLines(QPainter& painter, const QRectF& box, const QFont& font) const {
  const QStringList lines = wrapText(text_, font, box.width(), linesThatFit(font));
  const double lineHeight = QFontMetricsF(font).height();
  // Negative when the lines overhang: two lines of 20 in a box of 35 leave -5, and centred text
  // then starts 2.5 above the box.
  const double spare = box.height() - lineHeight * static_cast<double>(lines.size());
  double y = box.y();
  if (!alignment_.testFlag(Qt::AlignTop)) {
    y += alignment_.testFlag(Qt::AlignBottom) ? spare : spare / 2;
  }
  const int flags = static_cast<int>(alignment_ & Qt::AlignHorizontal_Mask) | Qt::TextSingleLine | Qt::TextDontClip;
  for (const QString& line : lines) {
    painter.drawText(QRectF(box.x(), y, box.width(), lineHeight), flags, line);
    y += lineHeight;
  }
}

}  // namespace velora::ui
