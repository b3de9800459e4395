#include "app/display.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/startup_error.h"
#include "platform/text.h"
#include "ui/theme.h"

// Qt's own, exported but declared in no public header: the zoom that QT_SCALE_FACTOR gives, set once the application
// is made and knows the display's size. The variable is read only as it is made, and a first application made just to
// look cost a fifth of the start.
class Q_GUI_EXPORT QHighDpiScaling {
public:
  static void setGlobalFactor(qreal factor);
};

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

}  // namespace

void prepareDisplay(std::optional<double> scale) {
  if (!hasDisplay()) {
    throw platform::StartupError(u"There is no display to open a window on. velora-drive runs without one."_s);
  }
  // A scale of our own is measured against the display's own pixels.
  if (scale) {
    qunsetenv("QT_SCALE_FACTOR");
  }
}

void zoomDisplay(std::optional<double> scale) {
  if (!scale && !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
    return;
  }
  double zoom = scale.value_or(1);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    zoom = scale ? *scale / screen->devicePixelRatio() : zoomThatSuits(screen->availableSize());
  }
  QHighDpiScaling::setGlobalFactor(zoom);
  // As if it had been set from the start, for the programs that this one starts.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
}

}  // namespace velora::app
