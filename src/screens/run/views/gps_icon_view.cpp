/*
 * Draws a GPS indicator whose icon turns while a position is sought and then shows a map with a
 * small square of colour behind it. The owner switches phases with setSpinning, feeds the angle
 * through setSpinnerTime and the strength through setValue, and draw paints the square only
 * outside the spinning phase.
 */
#include "screens/run/views/gps_icon_view.h"

#include <numbers>

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

constexpr double kSmallestVisibleChange = 0.01;
constexpr double kSquareSide = 12;

}  // namespace

QColor colorForGpsSignal(double strength) {
  // Doubling splits the range at yellow: 0.25 becomes 0.5 and gives (1, 0.5, 0), while 0.75
  // becomes 1.5 and gives (0.5, 1, 0).
  const auto doubled = static_cast<float>(2 * std::clamp(strength, 0.0, 1.0));
  return doubled < 1 ? QColor::fromRgbF(1, doubled, 0) : QColor::fromRgbF(2 - doubled, 1, 0);
}

GPSIconView::GPSIconView()
    : iconView_(add<ui::ImageView>({8, 8, 36, 36})),
      gpsLabel_(add<ui::Label>({49, 8, 50, 36}, QString(), ui::theme::boldFont(11), ui::theme::kSecondaryText)) {
  setTouchTransparent(true);
  gpsLabel_->setNumberOfLines(2);
  gpsLabel_->setShrinksToFit(8);
  setSpinning(false);
}

void GPSIconView::setValue(double value) {
  // The comparison is with the last accepted value, so slow drift still adds up: from 0.500, 0.506
  // is dropped but 0.512 is taken.
  if (std::abs(value - value_) > kSmallestVisibleChange) {
    value_ = value;
    update();
  }
}

void GPSIconView::setSpinning(bool spinning) {
  spinning_ = spinning;
  iconView_->setImage(ui::Image::named(spinning ? u"run_gps_icon_spinner.png"_s : u"run_gps_icon.png"_s));
  // Clears the angle left by setSpinnerTime, or the map would stay tilted.
  iconView_->setTransform({});
  gpsLabel_->setText(platform::localized(spinning ? u"FINDING\nGPS"_s : u"VIEW\nMAP"_s));
  // The map button over it is named so already; that the signal is still sought is news.
  gpsLabel_->setHiddenFromReader(!spinning);
  update();
}

void GPSIconView::setSpinnerTime(double sec) {
  iconView_->setTransform({.rotationRad = 2 * std::numbers::pi * std::fmod(sec, 1.0)});
}

void GPSIconView::draw(QPainter& painter) {
  if (!spinning_) {
    // The icon has a round window through which this shines.
    QRectF square(0, 0, kSquareSide, kSquareSide);
    square.moveCenter(iconView_->center());
    painter.fillRect(square, colorForGpsSignal(value_));
  }
}

}  // namespace velora::screens
