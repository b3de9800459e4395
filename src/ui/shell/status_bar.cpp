/*
 * Paints the time of day centred on a black strip, with a tinted sign near the left edge while
 * some source reports network activity; a one-shot timer that rearms itself repaints the strip as
 * the minute turns.
 */
#include "ui/shell/status_bar.h"

#include "platform/date_format.h"
#include "platform/text.h"
#include "ui/core/image.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kActivityCenterX = 18;

}  // namespace

StatusBar::StatusBar() {
  setBackgroundColor(Qt::black);
  setTouchTransparent(true);
  awaitNextMinute();
}

void StatusBar::setShowsNetworkActivity(bool shows, const void* source) {
  if (shows) {
    // A source that asks twice counts once, so a single removal takes it back; callers that leave
    // `source` null share one entry.
    busySources_.insert(source);
  } else {
    busySources_.remove(source);
  }
  update();
}

void StatusBar::awaitNextMinute() {
  // 125 s is 5 s into its minute, so the wait is 55 s; at 59.7 s the wait is raised from 0.3 s to
  // 1 s.
  const double intoMinuteSec = std::fmod(platform::Date::now().secondsSince1970(), kSecondsPerMinute);
  // At least a second, lest rounding bring the timer back within the same minute again and again.
  minuteTimer_.startOnce(std::max(1.0, kSecondsPerMinute - intoMinuteSec), [this] {
    update();
    awaitNextMinute();
  });
}

void StatusBar::draw(QPainter& painter) {
  using platform::DateStyle;
  painter.setFont(theme::mediumFont(theme::kCaptionFontSize));
  painter.setPen(theme::kSecondaryText);
  painter.drawText(bounds(), Qt::AlignCenter, formatDate(platform::Date::now(), DateStyle::None, DateStyle::Short));
  if (showsNetworkActivity()) {
    Image::named(u"status_network"_s)
        .tinted(theme::kSecondaryText)
        .drawCentered(painter, {kActivityCenterX, height() / 2.0});
  }
}

}  // namespace velora::ui
