#include "app/display.h"

#include <QScreen>

#include "platform/startup_error.h"
#include "platform/text.h"
#include "ui/theme.h"

namespace velora::app {
namespace {

// The rest of the height is left for the window's own title bar and a margin.
constexpr double kHeightShare = 0.9;
// In halves, lines one point wide stay even.
constexpr double kZoomStep = 0.5;
// Larger than this the phone would dwarf the other windows of a desktop.
constexpr double kLargestZoom = 2;

bool hasDisplay() {
  return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, qEnvironmentVariableIsEmpty);
}

double zoomThatSuits(const QSizeF& room) {
  const double fit =
      std::min(room.width() / ui::theme::kScreenWidth, kHeightShare * room.height() / ui::theme::kScreenHeight);
  return std::clamp(std::floor(fit / kZoomStep) * kZoomStep, 1.0, kLargestZoom);
}

/// Qt reads the zoom once, as it starts, and knows the display only afterwards; so a short-lived application looks.
double measureZoom(std::optional<double> scale) {
  std::string name = "velora";
  std::array<char*, 2> arguments{name.data(), nullptr};
  int count = 1;
  const QGuiApplication scout(count, arguments.data());
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    return scale.value_or(1);
  }
  return scale ? *scale / screen->devicePixelRatio() : zoomThatSuits(screen->availableSize());
}

}  // namespace

void prepareDisplay(std::optional<double> scale) {
  if (!hasDisplay()) {
    throw platform::StartupError(u"There is no display to open a window on. velora-drive runs without one."_s);
  }
  if (scale || qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(measureZoom(scale)));
  }
}

}  // namespace velora::app
