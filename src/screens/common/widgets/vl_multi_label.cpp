/*
 * Draws a figure from cached images, one for each distinct character, followed by the suffix as a
 * single image. Painting starts with the reflection, which runs drawFitted through a mirror into
 * an image of its own, and then runs drawFitted again for the figure. The cached images have font,
 * colour and pixel ratio baked in, so a change to one of these must clear them, while alignment,
 * spacing and reflection need only a repaint.
 */
#include "screens/common/widgets/vl_multi_label.h"

#include "platform/text.h"
#include "ui/core/small_pixels.h"

namespace velora::screens {
namespace {

// The reflection reaches this share of the ascender below the baseline, and starts out this strong.
constexpr double kReflectionDepth = 0.25;
constexpr float kReflectionOpacity = 0.5F;

QImage clearImage(const QSizeF& size, double pixelRatio) {
  // Rounded up so that no edge is cut off: 10.3 points at a ratio of 2 become 21 pixels, and the
  // image then counts as 10.5 points wide.
  QImage image(qCeil(size.width() * pixelRatio), qCeil(size.height() * pixelRatio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  return image;
}

QColor halfAsBright(const QColor& color) {
  return QColor::fromRgbF(color.redF() / 2, color.greenF() / 2, color.blueF() / 2, color.alphaF());
}

}  // namespace

VLMultiLabel::VLMultiLabel(const QString& text, const QFont& font, const QColor& color)
    : text_(text), textColor_(color) {
  setFont(font);
  setTouchTransparent(true);
}

void VLMultiLabel::setText(const QString& text) {
  if (std::exchange(text_, text) != text) {
    update();
  }
}

void VLMultiLabel::setSuffixText(const QString& text) {
  if (std::exchange(suffixText_, text) != text) {
    // The suffix is cached whole under its text, so without this each earlier suffix would stay in
    // the hash.
    suffixImages_.clear();
    update();
  }
}

void VLMultiLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  clearCachedImages();
}

void VLMultiLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void VLMultiLabel::setSuffixScale(double scale) {
  suffixScale_ = scale;
  clearCachedImages();
}

void VLMultiLabel::setLetterSpacing(double spacing) {
  letterSpacing_ = spacing;
  update();
}

void VLMultiLabel::setReflection(bool reflection) {
  reflection_ = reflection;
  update();
}

QFont VLMultiLabel::suffixFont() const {
  QFont smaller = font();
  // A figure of 48 pixels at 0.67 gives 32. fontInfo knows the pixel size even of a font set in
  // points, and the lower bound is there because Qt wants a size above zero.
  smaller.setPixelSize(std::max(1, qRound(fontInfo().pixelSize() * suffixScale_)));
  return smaller;
}

void VLMultiLabel::clearCachedImages() {
  textImages_.clear();
  suffixImages_.clear();
  update();
}

void VLMultiLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    clearCachedImages();
  }
  View::changeEvent(event);
}

QImage VLMultiLabel::imageForString(const QString& text, bool suffix) {
  // The ratio changes when the label moves to a screen of another density, where images made for
  // the old one would look blurred or needlessly fine.
  if (std::exchange(cachedPixelRatio_, devicePixelRatioF()) != devicePixelRatioF()) {
    textImages_.clear();
    suffixImages_.clear();
  }
  QImage& image = (suffix ? suffixImages_ : textImages_)[text];
  // A null image marks a new entry. An empty text stays null and goes to render each time, which
  // returns at once.
  if (image.isNull()) {
    image = render(text, suffix ? suffixFont() : font());
  }
  return image;
}

QImage VLMultiLabel::render(const QString& text, const QFont& font) const {
  const QFontMetricsF metrics(font);
  const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
  if (size.isEmpty()) {
    return {};
  }
  QLinearGradient fade(0, size.height() / 2, 0, size.height());
  fade.setStops({{0, textColor_}, {1, halfAsBright(textColor_)}});
  QImage image = clearImage(size, devicePixelRatioF());
  QPainter painter(&image);
  ui::fitPointsToSmallPixels(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath glyphs;
  // With the default odd-even rule, overlapping strokes of a glyph would leave holes.
  glyphs.setFillRule(Qt::WindingFill);
  // addText takes the baseline, so the ascent puts the top of the line at zero.
  glyphs.addText(0, metrics.ascent(), font, text);
  painter.fillPath(glyphs, fade);
  return image;
}

QList<QImage> VLMultiLabel::imagesForText() {
  QList<QImage> images;
  // Going by code points keeps a character together that takes two UTF-16 units.
  for (const char32_t character : text_.toUcs4()) {
    images.append(imageForString(QString::fromUcs4(&character, 1)));
  }
  return images;
}

QPointF VLMultiLabel::originForWidth(double width) const {
  const double spare = bounds().width() - width;
  const double x = alignment_.testFlag(Qt::AlignRight) ? spare : alignment_.testFlag(Qt::AlignHCenter) ? spare / 2 : 0;
  // In a label 200 wide, a line of 120 starts at 0, 40 or 80 for left, centred or right. Whole
  // points keep the images from being smeared between pixels.
  return {std::round(x), std::round((height() - QFontMetricsF(font()).height()) / 2)};
}

double VLMultiLabel::contentWidth() {
  double width = suffixImage().deviceIndependentSize().width();
  for (const QImage& image : imagesForText()) {
    width += image.deviceIndependentSize().width();
  }
  return width;
}

void VLMultiLabel::drawContent(QPainter& painter, const QPointF& origin) {
  QPointF place = origin;
  for (const QImage& image : imagesForText()) {
    painter.drawImage(place, image);
    place.rx() += image.deviceIndependentSize().width() + letterSpacing_;
  }
  drawSuffix(painter, place);
}

void VLMultiLabel::drawSuffix(QPainter& painter, const QPointF& origin) {
  // Images are placed by their top edge, so the smaller suffix has to come down by the difference
  // in ascent: with 45 and 30, by 15.
  const double drop = QFontMetricsF(font()).ascent() - QFontMetricsF(suffixFont()).ascent();
  painter.drawImage(origin + QPointF(0, drop), suffixImage());
}

void VLMultiLabel::draw(QPainter& painter) {
  if (reflection_) {
    // The height of the origin does not depend on the width, so 0 will do. The reflection comes
    // first, so that parts of the figure below the baseline lie over it.
    drawReflection(painter, originForWidth(0).y() + QFontMetricsF(font()).ascent());
  }
  drawFitted(painter);
}

void VLMultiLabel::drawFitted(QPainter& painter) {
  const double needed = contentWidth();
  QPointF origin = originForWidth(needed);
  painter.save();
  if (needed > width()) {
    const double scale = width() / needed;
    const double baseline = origin.y() + QFontMetricsF(font()).ascent();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling alone would lift the baseline. For 300 points in a width of 200 the scale is 2/3; a
    // baseline at 60 would move to 40, and the shift of 20 brings it back.
    painter.translate(0, baseline * (1 - scale));
    painter.scale(scale, scale);
    // The scaled line fills the width exactly, so alignment has nothing left to share out.
    origin.setX(0);
  }
  drawContent(painter, origin);
  painter.restore();
}

void VLMultiLabel::drawReflection(QPainter& painter, double baseline) {
  const QRectF area(0, 0, width(), std::floor(QFontMetricsF(font()).ascent() * kReflectionDepth));
  // This happens without a width or when a quarter of the ascent is less than a point, and an
  // image without pixels cannot be painted on.
  if (area.isEmpty()) {
    return;
  }
  QImage mirrored = clearImage(area.size(), devicePixelRatioF());
  QPainter mirror(&mirrored);
  ui::fitPointsToSmallPixels(mirror);
  mirror.translate(0, baseline);
  // Together these turn y into baseline - y: what stood 3 above the baseline lands 3 below the top
  // of the image, and the image is later placed at the baseline.
  mirror.scale(1, -1);
  drawFitted(mirror);
  // The mask runs down the image itself, so the mirroring must be off before it is laid on.
  mirror.resetTransform();
  QLinearGradient mask(area.topLeft(), area.bottomLeft());
  mask.setStops({{0, QColor::fromRgbF(0, 0, 0, kReflectionOpacity)}, {1, Qt::transparent}});
  // This mode keeps what is already drawn and multiplies it by the mask's alpha, so the mask's
  // black never shows.
  mirror.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  // The image was rounded up to whole pixels. The extra point makes the mask reach the last row
  // and column, which would otherwise keep their full strength.
  mirror.fillRect(area.adjusted(0, 0, 1, 1), mask);
  mirror.end();
  painter.drawImage(QPointF(0, baseline), mirrored);
}

QString VLMultiLabel::description() const {
  return QString::asprintf("<VLMultiLabel: %p; {{%d, %d}, {%d, %d}}; text: %s; suffixText: %s>",
                           static_cast<const void*>(this), x(), y(), width(), height(), qUtf8Printable(text_),
                           qUtf8Printable(suffixText_));
}

QStringList VLMultiLabel::shownTexts() const {
  // simplified also drops the joining space when the text or the suffix is empty.
  const QString shown = u"%1 %2"_s.arg(text_, suffixText_).simplified();
  return shown.isEmpty() ? QStringList() : QStringList{shown};
}

}  // namespace velora::screens
