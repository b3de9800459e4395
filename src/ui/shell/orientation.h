#pragma once

#include <QSize>

#include "ui/theme.h"

namespace velora::ui {

/// The values are stored in the settings.
enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

constexpr bool isLandscape(Orientation orientation) {
  return orientation == Orientation::LandscapeRight || orientation == Orientation::LandscapeLeft;
}

/// The whole display, status bar included.
constexpr QSize displaySize(Orientation orientation) {
  constexpr QSize kUpright(theme::kScreenWidth, theme::kScreenHeight);
  return isLandscape(orientation) ? kUpright.transposed() : kUpright;
}

}  // namespace velora::ui
