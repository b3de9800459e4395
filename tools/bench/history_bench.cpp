#include <QTemporaryDir>

#include "app/application.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "model/settings/units.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "ui/shell/tab_screen.h"
#include "ui/table/table_view.h"

namespace velora::bench {
namespace {

constexpr int kRunCount = 5000;
constexpr int kHistoryTab = 1;
constexpr int kScrollFrames = 600;
// A hard flick: a new run comes into sight every other frame.
constexpr double kScrollStepPoints = 60;

void addTaggedRuns() {
  for (int number = 1; number <= kRunCount; ++number) {
    const auto run = model::Workout::create();
    run->serviceID = number;
    run->date = platform::Date::now() - number * model::kSecondsPerDay;
    run->distance = 3000 + number * 937 % 20000;
    run->duration = run->distance() / 3;
    run->runMode = model::VLRunMode::Outdoors;
    run->tagEmotion = static_cast<model::TagEmotion>(1 + number % 4);
    run->tagWeather = static_cast<model::TagWeather>(1 + number % 3);
    run->notes = u"Along the river."_s;
  }
  model::Workout::save();
}

void reportScrolling(ui::Window& window, ui::TableView& table) {
  double totalSec = 0;
  double slowestSec = 0;
  for (int frame = 1; frame <= kScrollFrames; ++frame) {
    const Timing timing = measure([&] {
      table.setContentOffset({0, frame * kScrollStepPoints});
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
