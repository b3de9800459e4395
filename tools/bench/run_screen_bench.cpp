#include <QTemporaryDir>

#include "app/application.h"
#include "model/settings/settings.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "screens/run/run_controller.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "ui/shell/tab_screen.h"

namespace velora::bench {
namespace {

constexpr int kLongRunSec = 4 * 3600;
constexpr double kRealTimeSec = 30;
// Time for the launch to end and for the first prompt to be spoken, neither of which is part of running.
constexpr double kWarmUpSec = 5;

using Wait = std::function<void(double sec)>;

/// The application in a folder of its own, in the middle of a basic run by the simulated runner.
class RunningApplication {
public:
  explicit RunningApplication(const Wait& wait)
      : application_({.dataDir = folder_.path(),
                      .musicDir = folder_.filePath(u"Music"_s),
                      .sensors = platform::Options::Sensors::Simulated,
                      .language = u"en"_s}) {
    model::setPreviousBundleVersion(model::currentBundleVersion());
    application_.launch();
    wait(kWarmUpSec);
    screens::Routes::shared().presentRunController(false, /*autoResume=*/true, 0);
    wait(kWarmUpSec);
  }

  double kilometers() {
    auto& screen = dynamic_cast<screens::RunController&>(*application_.window().frontScreen());
    return screen.session().summary().distanceMeters / 1000;
  }

private:
  QTemporaryDir folder_;
  app::Application application_;
};

void benchLongRun() {
  platform::VirtualRunLoop loop;
  RunningApplication run([&](double sec) { loop.advance(sec); });
  const double megabytesAtStart = residentMegabytes();
  const Timing timing = measure([&] {
    for (int second = 0; second < kLongRunSec; ++second) {
      loop.advance(1);
      // Has the screen drawn, as it would be.
      QCoreApplication::processEvents();
    }
  });
  report("four hours, distance", run.kilometers(), "km");
  report("four hours, played in", timing.cpuSec, "s");
  report("four hours, memory grown", residentMegabytes() - megabytesAtStart, "MB", "under 20");
}

void benchRealTime() {
  const platform::SystemRunLoop loop;
  RunningApplication run(waitInRealTime);
  const Timing timing = measure([&] { waitInRealTime(kRealTimeSec); });
  report("real time, distance", run.kilometers(), "km");
  report("real time, share of one core", 100 * timing.cpuSec / timing.wallSec, "%", "under 3");
}

}  // namespace

void benchRunScreen() {
  benchLongRun();
  benchRealTime();
}

}  // namespace velora::bench
