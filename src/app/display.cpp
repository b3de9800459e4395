#include "app/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/startup_error.h"
#include "platform/text.h"
#include "ui/core/screen_pixels.h"
#include "ui/shell/window.h"
#include "ui/theme.h"

// Qt's own, exported but declared in no public header: the zoom that QT_SCALE_FACTOR gives, set once the application
// is made and knows the display's size. The variable is read only as it is made, and a first application made just to
// look cost a fifth of the start.
class Q_GUI_EXPORT QHighDpiScaling {
public:
  static void setGlobalFactor(qreal factor);
};

// Also Qt's own: what the window system tells of a window's new geometry. Told again after the zoom changed, it has Qt
// lay the window out anew in points, and move and size its widgets to match.
class Q_GUI_EXPORT QWindowSystemInterface {
public:
  struct AsynchronousDelivery {};
  template <typename Delivery>
  static void handleGeometryChange(QWindow* window, const QRect& newRect);
};

namespace velora::app {
namespace {

// The rest of the height is left for the window's own title bar and a margin.
constexpr double kHeightShare = 0.9;
// At one or more, in halves, lines one point wide stay even.
constexpr double kZoomStep = 0.5;
// Larger than this the phone would dwarf the other windows of a desktop, as it first opens.
constexpr double kLargestZoom = 2;
// Below this nothing could be read, and a window squeezed to nothing must not make its points endless.
constexpr double kSmallestZoom = 0.1;
// Pixels are whole, so a window's size tells the zoom only to about this much.
constexpr double kZoomTolerance = 1e-4;

// The zoom that this program set; none while it is QT_SCALE_FACTOR's.
std::optional<double> ownZoom;

bool hasDisplay() {
  return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, qEnvironmentVariableIsEmpty);
}

double zoomThatSuits(const QSizeF& room) {
  const double fit =
      zoomToFit(room.width(), kHeightShare * room.height(), ui::theme::kScreenWidth, ui::theme::kScreenHeight);
  // A screen too small for the phone at one pixel a point still gets all of it, as small as it must be.
  return fit < 1 ? fit : std::min(std::floor(fit / kZoomStep) * kZoomStep, kLargestZoom);
}

QtMessageHandler passedOnHandler = nullptr;

// Qt warns that the zoom should change only while no window is open, since a window made before keeps its old
// geometry until told; `applyZoom` tells it. Every other message goes on as before.
void dropZoomWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.startsWith(u"QHighDpiScaling::setFactor"_s) && passedOnHandler) {
    passedOnHandler(type, context, message);
  }
}

void applyZoom(double zoom) {
  ownZoom = zoom;
  passedOnHandler = qInstallMessageHandler(dropZoomWarning);
  QHighDpiScaling::setGlobalFactor(zoom);
  qInstallMessageHandler(passedOnHandler);
  // As if it had been set from the start, for the programs that this one starts.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
}

/// Watches the window's size, which the window system gives in its pixels.
class ZoomToWindow : public QObject {
public:
  explicit ZoomToWindow(ui::Window& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    window.onTurn = [this](ui::Orientation orientation) { fitTurned(orientation); };
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
      refit();
    }
    return false;
  }

private:
  void refit() {
    QWindow* handle = window_.windowHandle();
    const QRect pixels = handle ? ui::nativeGeometry(*handle) : QRect();
    if (pixels.isEmpty() || !ownZoom) {
      return;
    }
    // What the platform itself puts between points and pixels, as a phone's compositor scales its windows.
    const double platformRatio = handle->devicePixelRatio() / *ownZoom;
    const QSize phone = ui::displaySize(window_.orientation());
    const double zoom =
        zoomToFit(pixels.width() / platformRatio, pixels.height() / platformRatio, phone.width(), phone.height());
    if (std::abs(zoom - *ownZoom) < kZoomTolerance) {
      return;
    }
    // A size that the phone's shape does not account for, to the pixel, was given by the user or the window manager:
    // it is the zoom to go back to from now on.
    const QSizeF asked = QSizeF(phone) * *ownZoom * platformRatio;
    if (std::abs(pixels.width() - asked.width()) > 1 || std::abs(pixels.height() - asked.height()) > 1) {
      unturned_.reset();
    }
    applyZoom(zoom);
    // Delivered once this event is done with, as the window system's own news is.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::AsynchronousDelivery>(handle, pixels);
    window_.update();
  }

  /// The window keeps its zoom as the phone turns, as long as the turned window fits the room that its screen leaves
  /// for windows: on a screen taller than wide, the phone turned on its side would run off it. It then takes the zoom
  /// at which it fits, and turned back, the zoom that it had before.
  void fitTurned(ui::Orientation orientation) {
    const QWindow* handle = window_.windowHandle();
    const QScreen* screen = handle ? handle->screen() : nullptr;
    if (!ownZoom || !screen || !handle->isVisible()) {
      return;
    }
    // Qt gives both in points at the present zoom: times that zoom, they are the room in points at a zoom of one.
    const QRect room = screen->availableGeometry() - handle->frameMargins();
    const QSize phone = ui::displaySize(orientation);
    const double fit = zoomToFit(room.width() * *ownZoom, room.height() * *ownZoom, phone.width(), phone.height());
    const double wanted = unturned_.value_or(*ownZoom);
    const double zoom = std::min(wanted, fit);
    unturned_ = zoom < wanted ? std::optional(wanted) : std::nullopt;
    if (std::abs(zoom - *ownZoom) >= kZoomTolerance) {
      applyZoom(zoom);
    }
  }

  ui::Window& window_;
  /// The zoom that a turn made smaller, to go back to at the next turn.
  std::optional<double> unturned_;
};

}  // namespace

double zoomToFit(double pixelsWide, double pixelsHigh, double phoneWide, double phoneHigh) {
  return std::max(std::min(pixelsWide / phoneWide, pixelsHigh / phoneHigh), kSmallestZoom);
}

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
  applyZoom(zoom);
}

void fitZoomToWindow(ui::Window& window) {
  const QObjectList watchers = window.children();
  const bool watched = std::ranges::any_of(watchers, [](QObject* child) { return dynamic_cast<ZoomToWindow*>(child); });
  if (ownZoom && !watched) {
    new ZoomToWindow(window);
  }
}

}  // namespace velora::app
