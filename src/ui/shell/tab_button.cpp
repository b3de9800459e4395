/*
 * Draws one tab from its stored title, icon and badge, coloured by whether the control is selected
 * or pressed. Setting a badge stores it, updates what a screen reader hears and asks for a
 * repaint, which then sizes the badge to its text.
 */
#include "ui/shell/tab_button.h"

#include "ui/core/text_layout.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kIconCenterY = 19;
constexpr double kTitleTop = 32;
constexpr double kTitleHeight = 15;
constexpr double kTitleFontSize = 11;
constexpr double kMinimumTitleFontSize = 8;
constexpr double kBadgeHeight = 18;
constexpr double kBadgePadding = 10;
constexpr QPointF kBadgeOffset{8, 3};

}  // namespace

TabButton::TabButton(const QString& title, const Image& icon) : title_(title), icon_(icon) {
  setAccessibleName(title);
}

void TabButton::setBadge(const QString& badge, const QString& spoken) {
  badge_ = badge;
  // An empty badge clears the description, even when `spoken` has words.
  setAccessibleDescription(badge.isEmpty() || spoken.isEmpty() ? badge : spoken);
  update();
}

QStringList TabButton::shownTexts() const {
  return badge_.isEmpty() ? QStringList{title_} : QStringList{title_, badge_};
}

void TabButton::draw(QPainter& painter) {
  const QColor color = isSelected() || isPressed() ? theme::kText : theme::kSecondaryText;
  // Selection alone gives the icon the accent colour; a press gives it the title's colour.
  icon_.tinted(isSelected() ? theme::kAccent : color).drawCentered(painter, {width() / 2.0, kIconCenterY});
  painter.setPen(color);
  drawFittedText(painter, QRectF(0, kTitleTop, width(), kTitleHeight), title_, theme::mediumFont(kTitleFontSize),
                 kMinimumTitleFontSize);
  if (!badge_.isEmpty()) {
    drawBadge(painter);
  }
}

void TabButton::drawBadge(QPainter& painter) const {
  const QFont font = theme::boldFont(theme::kCaptionFontSize);
  // At least as wide as it is high, so a short text sits in a circle: 6 wide gives 16, raised to
  // 18, while 20 wide gives 30.
  const double badgeWidth = std::max(kBadgeHeight, textSize(badge_, font).width() + kBadgePadding);
  // Placed from the middle of the top edge: on a button 80 wide, the box starts at (48, 3).
  const QRectF box(QPointF(width() / 2.0, 0) + kBadgeOffset, QSizeF(badgeWidth, kBadgeHeight));
  painter.setPen(QPen(theme::kSurface, 1.5));
  painter.setBrush(theme::kRed);
  painter.drawRoundedRect(box, kBadgeHeight / 2, kBadgeHeight / 2);
  painter.setPen(theme::kText);
  painter.setFont(font);
  painter.drawText(box, Qt::AlignCenter, badge_);
}

}  // namespace velora::ui
