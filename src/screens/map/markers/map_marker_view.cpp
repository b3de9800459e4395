/*
 * Places marker pictures over a map by the spot they mark, and turns a tap on a titled one into a
 * delegate call. The constructor fixes the picture, the size and the offset from the view's centre
 * to the marked spot; the update methods then move the marker or fill in its texts. The title is
 * the switch between a picture and a button, so the touch and focus settings are worked out again
 * whenever it is set. A distance marker builds on the same base and lays its number over the
 * picture.
 */
#include "screens/map/markers/map_marker_view.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/markers/vl_map_view.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/map/map_view.h"

namespace velora::screens {
namespace {

using platform::localized;

// At a deep zoom a place can lie further off than a widget may.
constexpr double kFarthestPoints = 10'000;
constexpr double kNumberHeight = 32;
constexpr double kNumberFontSize = 11;

// Rounds first and then limits: 12.6 becomes 13, and 25,000 becomes 10,000.
double wholePoints(double position) {
  return std::clamp(std::round(position), -kFarthestPoints, kFarthestPoints);
}

}  // namespace

MapMarkerView::MapMarkerView(const MarkerArt& art)
    : centerOffset_(art.centerOffset), spokenName_(platform::localized(art.spokenName.toString())) {
  const ui::Image image = ui::Image::named(art.imageName.toString());
  setSize(image.size());
  add<ui::ImageView>(bounds(), image);
  setAccessibleName(spokenName_);
  takeTouchesIfTitled();
}

void MapMarkerView::updateWithTitle(const QString& title, const engine::ActivitySummary& summary) {
  // A run without a duration gets speed 0 instead of a division by zero; 3000 m in 1000 s gives 3
  // m/s.
  const double speed = summary.durationSec > 0 ? summary.distanceMeters / summary.durationSec : 0;
  title_ = title;
  mainString_ = model::distanceStringInCurrentUnits(summary.distanceMeters) + model::currentDistanceUnitsAbbreviation();
  detailString_ = model::stringWithTime(summary.durationSec) + u'\n' + model::paceStringFromSpeed(speed);
  setAccessibleName(title.isEmpty() ? spokenName_ : title);
  takeTouchesIfTitled();
}

void MapMarkerView::updateCenterWithPoint(const QPointF& point) {
  // Only the marked spot is rounded, so a half point in the offset survives. With the start
  // marker's offset of (-2, -3), the point (100.4, 50) puts the centre at (102, 53), and `anchor`
  // gives back (100, 50).
  setCenter(QPointF(wholePoints(point.x()), wholePoints(point.y())) - centerOffset_);
}

void MapMarkerView::updateCenterWithMapView(const ui::MapView& mapView) {
  // The result holds for the viewport as it is now, so after the map has moved this must be called
  // again.
  updateCenterWithPoint(mapView.viewport().pointForCoordinate(coordinate));
}

QString MapMarkerView::description() const {
  return describeAs(u"MapMarkerView"_s);
}

void MapMarkerView::tapped(const QPointF& /*position*/) {
  // The delegate belongs to the container, so a marker that can be tapped must be a direct child
  // of a `VLMapView`.
  auto* container = dynamic_cast<VLMapView*>(superview());
  VELORA_ASSERT(container, "bad cast of MapMarkerView superview to VLMapView");
  if (container->delegate) {
    container->delegate->markerViewTouched(*this);
  }
}

QString MapMarkerView::describeAs(const QString& className) const {
  return u"<%1> hidden:%2; center:{%3, %4}"_s.arg(className)
      .arg(isHidden() ? 1 : 0)
      .arg(center().x())
      .arg(center().y());
}

// Must run after every change of `title_`. The constructor calls it while the title is still
// empty, so a new marker lets touches through.
void MapMarkerView::takeTouchesIfTitled() {
  setTouchTransparent(title_.isEmpty());
  setFocusPolicy(title_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

MapDistanceMarkerView::MapDistanceMarkerView(const QString& text, ui::MapCoordinate place)
    : MapMarkerView(kDistanceMarkerArt),
      label_(add<ui::Label>({0, 0, bounds().width(), kNumberHeight}, text, ui::theme::font(kNumberFontSize))) {
  label_->setAlignment(Qt::AlignHCenter);
  // The marker's name says its number with what it counts; the bare number again would be a figure without a meaning.
  label_->setHiddenFromReader(true);
  const bool miles = model::currentDistanceUnits() == model::VLDistanceUnits::Miles;
  // The distance art brings no spoken name, so the name is made here: the text "5" is read as
  // "Mile 5" or "Kilometer 5".
  setAccessibleName(platform::stringWithFormat(localized(miles ? u"Mile %@"_s : u"Kilometer %@"_s), text));
  coordinate = place;
}

QString MapDistanceMarkerView::description() const {
  return describeAs(u"MapDistanceMarkerView"_s) + u"; "_s + label_->text();
}

}  // namespace velora::screens
