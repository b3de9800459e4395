#pragma once

#include "engine/hub/activity_snapshot.h"
#include "screens/map/markers/marker_art.h"
#include "ui/controls/control.h"
#include "ui/map/map_viewport.h"

namespace velora::ui {
class Label;
class MapView;
}  // namespace velora::ui

namespace velora::screens {

/// A marker that lies over a map, in the same `VLMapView`. Only one with a title takes touches.
class MapMarkerView : public ui::Control {
public:
  explicit MapMarkerView(const MarkerArt& art);

  ui::MapCoordinate coordinate;

  /// The three texts of its call-out.
  const QString& title() const { return title_; }
  const QString& mainString() const { return mainString_; }
  const QString& detailString() const { return detailString_; }
  void updateWithTitle(const QString& title, const engine::ActivitySummary& summary);

  /// The spot that it marks, in its container.
  QPointF anchor() const { return center() + centerOffset_; }
  void updateCenterWithPoint(const QPointF& point);
  void updateCenterWithMapView(const ui::MapView& mapView);

  virtual QString description() const;
  bool isTappable() const override { return !title_.isEmpty(); }
  /// Only one with a title does anything, so the others are pictures to a screen reader.
  bool isPressable() const override { return isTappable() && Control::isPressable(); }
  QAccessible::Role accessibleRole() const override {
    return isTappable() ? QAccessible::Button : QAccessible::Graphic;
  }

protected:
  void tapped(const QPointF& position) override;
  QString describeAs(const QString& className) const;

private:
  void takeTouchesIfTitled();

  QPointF centerOffset_;
  QString spokenName_;
  QString title_;
  QString mainString_;
  QString detailString_;
};

/// Marks a whole mile or kilometer with its number.
class MapDistanceMarkerView : public MapMarkerView {
public:
  MapDistanceMarkerView(const QString& text, ui::MapCoordinate place);

  QString description() const override;

private:
  ui::Label* label_;
};

}  // namespace velora::screens
