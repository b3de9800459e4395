#pragma once

namespace velora::ui {
class Button;
class Label;
class View;
}  // namespace velora::ui

namespace velora::screens {

class GPSIconView;
class RunFigures;

/// The views of the in-run screen that outlast its control panels.
struct RunOutlets {
  /// Fills the empty `view`. A panel belongs at index 1, between the background and the rest.
  static RunOutlets layOut(ui::View& view, bool landscape);

  RunFigures* figures = nullptr;
  GPSIconView* gpsIcon = nullptr;
  ui::Button* mapButton = nullptr;
  ui::Button* lockButton = nullptr;
  ui::Label* lockLabel = nullptr;
  ui::Button* prevButton = nullptr;
  ui::Button* runPauseButton = nullptr;
  ui::Button* nextButton = nullptr;
};

}  // namespace velora::screens
