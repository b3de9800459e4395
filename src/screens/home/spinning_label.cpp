/*
 * Draws a number whose digits turn like wheels, on top of a plain text label. `setText` splits the
 * text into columns and, when animated, derives their steps from the old number; `startAnimation`
 * then runs the ticker, which moves `progress_` and asks for a redraw. Drawing combines the steps
 * with `progress_`. Text that is not a number leaves no columns, and the base class measures and
 * draws it.
 */
#include "screens/home/spinning_label.h"

#include <QPainter>

#include "ui/core/small_pixels.h"

namespace velora::screens {
namespace {

// The window through which rolling digits are seen, in ascenders, and the share of it that fades at either end.
constexpr double kWindowHeight = 1.25 * 1.02;
constexpr double kFadedShare = 0.2;

double widthOf(const QImage& glyph) {
  return glyph.deviceIndependentSize().width();
}

}  // namespace

void SpinningLabel::setText(const QString& newText, bool animated) {
  // A running roll ends here even when the text is unchanged, so that new steps do not meet an old
  // `progress_`.
  if (animating()) {
    stopAnimation();
  }
  if (newText == text()) {
    return;
  }
  VLMultiLabel::setText(newText);
  const SpinningColumns previous = std::exchange(number_, SpinningColumns::fromText(newText));
  if (animated) {
    number_.rollFrom(previous);
  }
}

void SpinningLabel::startAnimation() {
  const std::optional<double> durationSec = number_.rollDurationSec();
  // A number that did not change has a duration of 0, so its roll ends at the first tick.
  if (isHidden() || animating() || !durationSec) {
    return;
  }
  ticker_.start([this, durationSec = *durationSec](double elapsedSec) {
    if (elapsedSec >= durationSec) {
      stopAnimation();
    } else {
      progress_ = rollProgress(elapsedSec / durationSec);
      update();
    }
  });
}

// Without steps or progress, `faceAt` gives the final digit and no next one, so the redraw shows
// the number at rest.
void SpinningLabel::stopAnimation() {
  ticker_.stop();
  progress_ = 0;
  number_.clearSteps();
  update();
}

QImage SpinningLabel::periodImage() {
  // The index of the column also serves as the position in the text, since one character stands
  // for each digit before the point.
  return number_.periodIndex ? imageForString(text().mid(*number_.periodIndex, 1)) : QImage();
}

double SpinningLabel::columnWidth() {
  double widest = 0;
  for (int digit = 0; digit <= 9; ++digit) {
    widest = std::max(widest, widthOf(digitImage(digit)));
  }
  // The widest digit sets the width of every column, so the columns stay in place while their
  // digits change.
  return std::floor(widest);
}

double SpinningLabel::digitsWidth() {
  return columnWidth() * static_cast<double>(number_.columns.size()) + std::floor(widthOf(periodImage()));
}

double SpinningLabel::contentWidth() {
  return number_.columns.empty() ? VLMultiLabel::contentWidth() : digitsWidth() + widthOf(suffixImage());
}

void SpinningLabel::drawContent(QPainter& painter, const QPointF& origin) {
  if (number_.columns.empty()) {
    VLMultiLabel::drawContent(painter, origin);
    return;
  }
  if (animating()) {
    drawFadedColumns(painter, origin);
  } else {
    // Steps that were set but not started would show the old digits: from 12 to 15 the last wheel
    // has 3 steps, and at progress 0 it still shows 2.
    number_.clearSteps();
    drawColumns(painter, origin);
  }
  drawSuffix(painter, origin + QPointF(digitsWidth(), 0));
}

void SpinningLabel::drawColumns(QPainter& painter, const QPointF& origin) {
  const double ascender = QFontMetricsF(font()).ascent();
  const double width = columnWidth();
  const double periodWidth = std::floor(widthOf(periodImage()));
  const int periodIndex = number_.periodIndex.value_or(static_cast<int>(number_.columns.size()));
  painter.drawImage(origin + QPointF(periodIndex * width, 0), periodImage());

  for (int index = 0; index < std::ssize(number_.columns); ++index) {
    const double left = index * width + (index >= periodIndex ? periodWidth : 0);
    const auto drawDigit = [&](int digit, double offset) {
      const QImage glyph = digitImage(digit);
      painter.drawImage(origin + QPointF(left + (width - widthOf(glyph)) / 2, offset * ascender), glyph);
    };
    const SpinningColumn::Face face = number_.columns[index].faceAt(progress_);
    if (face.next) {
      // The next digit comes in from above: at offset 0.25 the current one is a quarter of an
      // ascender down, and this one three quarters up.
      drawDigit(*face.next, face.offset - 1);
    }
    drawDigit(face.current, face.offset);
  }
}

void SpinningLabel::drawFadedColumns(QPainter& painter, const QPointF& origin) {
  const QFontMetricsF metrics(font());
  const QSizeF size(digitsWidth(), std::floor(kWindowHeight * metrics.ascent()));
  // Puts the middle of the window at half the cap height above the baseline.
  const QPointF corner(0, std::round(metrics.ascent() - (metrics.capHeight() + size.height()) / 2));

  // The digits need an image of their own, because the fade below multiplies the alpha of whatever
  // is already drawn, and in `painter` that would include the background.
  QImage window((size * devicePixelRatioF()).toSize(), QImage::Format_ARGB32_Premultiplied);
  window.setDevicePixelRatio(devicePixelRatioF());
  window.fill(Qt::transparent);
  QPainter inside(&window);
  ui::fitPointsToSmallPixels(inside);
  drawColumns(inside, -corner);
  QLinearGradient fade(0, 0, 0, size.height());
  fade.setStops({{0, Qt::transparent}, {kFadedShare, Qt::black}, {1 - kFadedShare, Qt::black}, {1, Qt::transparent}});
  inside.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  inside.fillRect(QRectF({}, size), fade);
  inside.end();
  painter.drawImage(origin + corner, window);
}

}  // namespace velora::screens
