/*
 * Measures how fast a long recorded run opens on the map and how smoothly the map then pans. A
 * simulated run is played first, the map screen is opened in a window that has already been
 * painted, and the same pan is timed twice, once with the plain route and once with the route by
 * pace. Opening is given in wall time, panning in processor time.
 */
#include "platform/text.h"
#include "screens/map/map_points_provider.h"
#include "screens/map/map_view_controller.h"
#include "screens/map/velora_map_view.h"
#include "services/analytics/usage_tracker.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/replay/replay.h"
#include "ui/shell/window.h"

namespace velora::bench {
namespace {

constexpr double kMarathonMeters = 42195;
constexpr double kLongestRunSec = 6 * 3600;
constexpr int kPanFrames = 120;
constexpr QPointF kPanStepPoints{6, 4};

void reportPanning(std::string_view label, ui::Window& window, ui::MapView& map) {
  double totalSec = 0;
  double slowestSec = 0;
  // With 120 frames, frames 0 to 29 step forward, 30 to 89 back and 90 to 119 forward again, so
  // the steps add up to zero.
  for (int frame = 0; frame < kPanFrames; ++frame) {
    // There and back, so that the route keeps coming into sight.
    const double direction = frame / (kPanFrames / 4) % 3 == 0 ? 1 : -1;
    const ui::MapViewport& viewport = map.viewport();
    // Dividing by the zoom scale keeps the step the same on screen: at a scale of 0.5, 6 by 4
    // points become 12 by 8 in map units.
    const QRectF target = viewport.visibleMapRect().translated(kPanStepPoints * direction / viewport.zoomScale());
    const double sec = measure([&] {
                         map.setVisibleMapRect(target);
                         window.grab();
                       }).cpuSec;
    totalSec += sec;
    slowestSec = std::max(slowestSec, sec);
  }
  report(std::string(label) + ", mean", totalSec / kPanFrames * 1000, "ms", "under 16");
  report(std::string(label) + ", slowest", slowestSec * 1000, "ms");
}

}  // namespace

void benchMap() {
  replay::Replay replay(replay::ReplayInput::simulated(kLongestRunSec));
  engine::ActivityRecording& run = replay.recording();
  while (run.getSummary().distanceMeters < kMarathonMeters && run.getSummary().durationSec < kLongestRunSec) {
    replay.advance(60);
  }
  run.finish();
  const analytics::UsageTracker tracker(platform::Device::current().facts());
  ui::Window window;
  window.show();
  window.grab();

  const Timing opening = measure([&] {
    const auto screen = std::make_shared<screens::MapViewController>();
    screen->pointsArray = screens::MapPointsProvider::pointsFromRecording(run);
    window.setRootScreen(screen);
    window.grab();
  });
  report("distance recorded", run.getSummary().distanceMeters / 1000, "km");
  report("opening the map", opening.wallSec * 1000, "ms", "under 300");

  auto& route = dynamic_cast<screens::VeloraMapView&>(*window.findChild<QWidget*>(u"veloraMapView"_s));
  reportPanning("pan frame, plain route", window, route.mapView());
  route.showMapOfType(screens::RouteMapType::Pace, true, true);
  // Paints once untimed, so that switching the route's look does not count in the first pan frame.
  window.grab();
  reportPanning("pan frame, route by pace", window, route.mapView());
}

}  // namespace velora::bench
