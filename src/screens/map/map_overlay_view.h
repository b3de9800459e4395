#pragma once

#include <memory>

#include <QImage>

#include "engine/display/activity_recording_display_context.h"
#include "screens/map/drawing/route_strip.h"
#include "ui/core/view.h"

namespace velora::screens {

/// A clear sheet over a map, with a recording's route on it. Touches go through it.
class MapOverlayView : public ui::View {
public:
  MapOverlayView();

  /// Its viewport must be kept equal to the map's.
  std::shared_ptr<engine::ActivityRecordingDisplayContext> recordingDisplayContext;
  SpeedProfile speedProfile;
  /// Colours the route by the profile, and shows the scale of colours along the top edge.
  bool speedColoring = false;

  /// Takes in the route as the display context has it now.
  void render();

protected:
  void draw(QPainter& painter) override;
  void layoutSubviews() override { render(); }

private:
  std::vector<StripVertex> strip_;
  /// Filled when it is next shown, since one update may render several times.
  QImage frame_;
};

}  // namespace velora::screens
