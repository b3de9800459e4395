/*
 * Times opening the History tab and scrolling its table, in an application with simulated sensors,
 * a temporary folder and a virtual run loop. The runs are added before the launch, and the window
 * is drawn once beforehand to keep the first drawing out of the figures. Switching the tab is then
 * timed together with the drawing that follows, and scrolling moves the table by a fixed step for
 * each frame.
 */
#include <QTemporaryDir>

#include "app/application.h"
#include "model/settings/settings.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/bench/stored_runs.h"
#include "ui/shell/tab_screen.h"
#include "ui/table/table_view.h"

namespace velora::bench {
namespace {

constexpr int kHistoryTab = 1;
constexpr int kScrollFrames = 600;
// A hard flick: a new run comes into sight every other frame.
constexpr double kScrollStepPoints = 60;

void reportScrolling(ui::Window& window, ui::TableView& table) {
  double totalSec = 0;
  double slowestSec = 0;
  for (int frame = 1; frame <= kScrollFrames; ++frame) {
    const Timing timing = measure([&] {
      table.setContentOffset({0, frame * kScrollStepPoints});
      // Draws at once, so that the frame's painting falls inside the timing; over all the frames
      // the offset goes from 60 to 36,000 points.
      window.grab();
    });
    totalSec += timing.cpuSec;
    slowestSec = std::max(slowestSec, timing.cpuSec);
  }
  report("scroll frame, mean", totalSec / kScrollFrames * 1000, "ms", "under 16");
  report("scroll frame, slowest", slowestSec * 1000, "ms");
}

}  // namespace

void benchHistory() {
  const QTemporaryDir folder;
  // Declared before the application, and so destroyed after it.
  platform::VirtualRunLoop loop;
  app::Application application({.dataDir = folder.path(),
                                .musicDir = folder.filePath(u"Music"_s),
                                .sensors = platform::Options::Sensors::Simulated,
                                .language = u"en"_s});
  model::setPreviousBundleVersion(model::currentBundleVersion());
  addTaggedRuns();
  application.launch();
  loop.advance(5);
  ui::Window& window = application.window();
  window.grab();

  ui::TabScreen& tabs = screens::Routes::shared().tabBarController();
  const Timing opening = measure([&] {
    tabs.setSelectedIndex(kHistoryTab);
    window.grab();
  });
  report("opening History", opening.wallSec * 1000, "ms", "under 100");
  loop.advance(1);

  QWidget* table = tabs.tab(kHistoryTab).screen->view().findChild<QWidget*>(u"tableView"_s);
  reportScrolling(window, dynamic_cast<ui::TableView&>(*table));
}

}  // namespace velora::bench
