#pragma once

#include <QRectF>

namespace velora::screens {

/// Where everything lies on the in-run screen. The lock screen keeps the figures in the same place.
struct RunLayout {
  QRectF gpsIcon;
  QRectF workoutModeLabel;
  QRectF lockButton;
  QPointF figures;
  QRectF progressView;
  QRectF leftAction;
  QRectF rightAction;
  /// For an action that has no second beside it.
  QRectF onlyAction;
  QRectF playerControlsBackground;
  QRectF songTitleLabel;
  QRectF prevButton;
  QRectF runPauseButton;
  QRectF nextButton;
};

inline constexpr RunLayout kPortraitRunLayout{
    .gpsIcon{2, 0, 100, 52},
    .workoutModeLabel{102, 0, 116, 52},
    .lockButton{218, 0, 100, 52},
    .figures{0, 48},
    .progressView{20, 185, 280, 8},
    .leftAction{12, 286, 143, 48},
    .rightAction{165, 286, 143, 48},
    .onlyAction{12, 286, 296, 48},
    .playerControlsBackground{0, 346, 320, 114},
    .songTitleLabel{16, 352, 288, 26},
    .prevButton{8, 382, 68, 66},
    .runPauseButton{80, 382, 160, 66},
    .nextButton{244, 382, 68, 66},
};

inline constexpr RunLayout kLandscapeRunLayout{
    .gpsIcon{2, 0, 100, 52},
    .workoutModeLabel{120, 0, 240, 52},
    .lockButton{378, 0, 100, 52},
    .figures{0, 54},
    .progressView{20, 190, 280, 8},
    .leftAction{8, 236, 116, 56},
    .rightAction{356, 236, 116, 56},
    .onlyAction{356, 236, 116, 56},
    .playerControlsBackground{0, 210, 480, 90},
    .songTitleLabel{16, 212, 448, 22},
    .prevButton{128, 236, 46, 56},
    .runPauseButton{176, 236, 128, 56},
    .nextButton{306, 236, 46, 56},
};

/// With the music off, the buttons grow into the player's room.
constexpr RunLayout runLayout(bool landscape, bool musicEnabled = true) {
  RunLayout layout = landscape ? kLandscapeRunLayout : kPortraitRunLayout;
  if (!musicEnabled && landscape) {
    layout.leftAction = {8, 220, 130, 72};
    layout.runPauseButton = {146, 220, 188, 72};
    layout.rightAction = layout.onlyAction = {342, 220, 130, 72};
  } else if (!musicEnabled) {
    layout.runPauseButton = {12, 360, 296, 88};
  }
  return layout;
}

}  // namespace velora::screens
