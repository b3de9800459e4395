#include "app/application.h"

#include <QIcon>

#include "platform/text.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"

namespace velora::app {
namespace {

using platform::localized;

constexpr double kIconPixelsPerPoint = 4;

ui::Tab makeTab(const QString& title, const QString& iconName) {
  return {std::make_shared<ui::NavigationStack>(std::make_shared<ui::Screen>(title)), title,
          ui::Image::named(iconName)};
}

ui::ScreenPtr makeTabs() {
  return std::make_shared<ui::TabScreen>(std::vector{
      makeTab(localized(u"Home"_s), u"tab_home"_s),
      makeTab(localized(u"History"_s), u"tab_history"_s),
      makeTab(localized(u"Settings"_s), u"tab_settings"_s),
  });
}

}  // namespace

Application::Application(const platform::Options& options, std::optional<platform::Date> traceStart)
    : core_(options), hardware_(options, traceStart) {}

Application::~Application() {
  platform::LifeCycle::shared().terminate();
  window_.clear();
}

void Application::launch() {
  core_.whenReady([this] { openWindow(); });
}

void Application::openWindow() {
  window_.setWindowTitle(hardware_.usesSimulatedRunner() ? localized(u"Velora (simulated runner)"_s) : u"Velora"_s);
  window_.setWindowIcon(QPixmap::fromImage(ui::Image::named(u"app_icon"_s).toPixels(kIconPixelsPerPoint)));
  window_.setRootScreen(makeTabs());
  window_.show();
  window_.activateWindow();

  if (const QString problem = platform::UserDefaults::standard().loadProblem(); !problem.isEmpty()) {
    ui::showAlert({localized(u"Settings"_s), problem, localized(u"OK"_s)});
  }
}

}  // namespace velora::app
