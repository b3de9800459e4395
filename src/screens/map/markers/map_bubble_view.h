#pragma once

#include "ui/core/view.h"

namespace velora::ui {
class Label;
}

namespace velora::screens {

class MapMarkerView;

/// The call-out of a touched marker.
class MapBubbleView : public ui::View {
public:
  MapBubbleView();

  /// Takes the marker's texts, and points at it from above, in front of all its siblings.
  void attachTo(const MapMarkerView& marker);

private:
  ui::Label* titleLabel_;
  ui::Label* mainLabel_;
  ui::Label* detailLabel_;
};

}  // namespace velora::screens
