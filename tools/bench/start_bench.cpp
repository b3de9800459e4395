#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "app/application.h"
#include "app/display.h"
#include "model/settings/settings.h"
#include "platform/options.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/bench/stored_runs.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"
#include "ui/shell/window.h"

namespace velora::bench {
namespace {

// Process start and the first frame vary with what else the machine does; the least of a few is the program's own.
constexpr int kStarts = 5;
// Home rolls its figures up for about three seconds after its first frame, drawing with Qt's pool of threads; idle is
// what follows.
constexpr double kSettleSec = 5;
constexpr double kIdleSec = 10;
constexpr int kChildTimeoutMs = 60'000;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kKilobytesPerMegabyte = 1000;

long long steadyNanoseconds() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

QString homeChildFlag() {
  return u"--home-child"_s;
}

// ---- In the started application.

/// Tells when Home is first drawn, then counts the timers that fire on the main thread while it sits idle.
class HomeWatcher : public QObject {
public:
  explicit HomeWatcher(ui::Window& window) : window_(window) {
    idleEnd_.setSingleShot(true);
    idleEnd_.callOnTimeout([this] { endIdle(); });
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Paint && !drawn_ && isOnHome(*receiver)) {
      drawn_ = true;
      // The frame is drawn once the paint pass that this event belongs to has ended.
      QTimer::singleShot(0, this, [this] {
        std::cout << "drawn " << steadyNanoseconds() << std::endl;
        QTimer::singleShot(static_cast<int>(kSettleSec * 1000), this, [this] { startIdle(); });
      });
    } else if (event->type() == QEvent::Timer && counting_ && receiver != &idleEnd_) {
      ++fires_[describe(*receiver)];
    }
    return false;
  }

private:
  bool isOnHome(const QObject& receiver) const {
    const auto* painted = qobject_cast<const QWidget*>(&receiver);
    if (painted == nullptr || screens::Routes::sharedOrNull() == nullptr || window_.rootScreen() == nullptr) {
      return false;
    }
    const auto* stack =
        dynamic_cast<ui::NavigationStack*>(&*screens::Routes::shared().tabBarController().tab(0).screen);
    if (stack == nullptr || !stack->rootScreen().isViewLoaded()) {
      return false;
    }
    const QWidget& home = stack->rootScreen().view();
    return painted == &home || home.isAncestorOf(painted);
  }

  static std::string describe(const QObject& receiver) {
    std::string name = receiver.metaObject()->className();
    if (!receiver.objectName().isEmpty()) {
      name += " " + receiver.objectName().toStdString();
    }
    if (const QObject* parent = receiver.parent()) {
      name += std::string(" in ") + parent->metaObject()->className();
    }
    return name;
  }

  void startIdle() {
    counting_ = true;
    std::cout << "idle " << steadyNanoseconds() << std::endl;
    idleEnd_.start(static_cast<int>(kIdleSec * 1000));
  }

  void endIdle() {
    counting_ = false;
    for (const auto& [name, count] : fires_) {
      std::cout << "timer " << count << ' ' << name << '\n';
    }
    std::cout << "end " << steadyNanoseconds() << std::endl;
  }

  ui::Window& window_;
  QTimer idleEnd_;
  bool drawn_ = false;
  bool counting_ = false;
  std::map<std::string, int> fires_;
};

// ---- In the benchmark.

/// Thread names and their switches into the processor, both waiting (woken) and pre-empted.
std::map<std::string, long long> threadWakeups(qint64 pid) {
  std::map<std::string, long long> wakeups;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string key;
      long long value = 0;
      if (fields >> key >> value && (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:")) {
        wakeups[name + (task.path().filename() == std::to_string(pid) ? " (main)" : "")] += value;
      }
    }
  }
  return wakeups;
}

/// A field of /proc/PID/status or smaps_rollup, in kB.
double procKilobytes(qint64 pid, const std::string& file, const std::string& key) {
  std::ifstream stream("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with(key + ":")) {
      return std::stod(line.substr(key.size() + 1));
    }
  }
  return -1;
}

/// Every process below `pid`, and whether `pid` has the web engine's library in memory, which it may well have without
/// ever making a page.
struct Descendants {
  std::vector<std::string> names;
  bool webEngineMapped = false;
};

void collectDescendants(qint64 pid, Descendants& found) {
  const std::string folder = "/proc/" + std::to_string(pid);
  std::ifstream maps(folder + "/maps");
  for (std::string line; std::getline(maps, line);) {
    found.webEngineMapped = found.webEngineMapped || line.find("WebEngine") != std::string::npos;
  }
  for (const auto& task : std::filesystem::directory_iterator(folder + "/task")) {
    std::ifstream children(task.path() / "children");
    for (qint64 child = 0; children >> child;) {
      std::string name;
      std::getline(std::ifstream("/proc/" + std::to_string(child) + "/comm"), name);
      found.names.push_back(name);
      collectDescendants(child, found);
    }
  }
}

class Child {
public:
  Child(const QString& program, const QStringList& arguments) {
    process_.setStandardErrorFile(QProcess::nullDevice());
    startedAt_ = steadyNanoseconds();
    process_.start(program, arguments);
  }

  ~Child() {
    process_.terminate();
    if (!process_.waitForFinished(kChildTimeoutMs)) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  qint64 pid() const { return process_.processId(); }

  /// Seconds from starting the process to its line that begins with `word`.
  double secondsTo(const std::string& word, std::vector<std::string>* before = nullptr) {
    for (;;) {
      while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(kChildTimeoutMs)) {
          throw std::runtime_error("the started program said nothing more: " + process_.errorString().toStdString());
        }
      }
      std::istringstream line(process_.readLine().trimmed().toStdString());
      std::string first;
      line >> first;
      if (first == word) {
        long long at = 0;
        line >> at;
        return static_cast<double>(at - startedAt_) / kNanosecondsPerSecond;
      }
      if (before != nullptr) {
        before->push_back(line.str());
      }
    }
  }

private:
  QProcess process_;
  long long startedAt_ = 0;
};

/// A data folder with `kStoredRunCount` runs, from an application that has already been opened once.
void fillDataFolder(const QString& folder) {
  QDir(folder).mkpath(u"Music"_s);
  platform::VirtualRunLoop loop;
  const app::Application application({.dataDir = folder,
                                      .musicDir = folder + u"/Music"_s,
                                      .sensors = platform::Options::Sensors::Simulated,
                                      .language = u"en"_s});
  model::setPreviousBundleVersion(model::currentBundleVersion());
  addTaggedRuns();
  // Long enough for the defaults to be written.
  loop.advance(5);
}

QStringList homeArguments(const QString& folder) {
  return {homeChildFlag(), folder};
}

void reportStart(const QString& benchProgram, const QString& windowProgram, const QString& folder) {
  std::vector<double> windowSec;
  std::vector<double> homeSec;
  for (int start = 0; start < kStarts; ++start) {
    windowSec.push_back(Child(windowProgram, {}).secondsTo("drawn"));
    homeSec.push_back(Child(benchProgram, homeArguments(folder)).secondsTo("drawn"));
  }
  const double window = std::ranges::min(windowSec);
  const double home = std::ranges::min(homeSec);
  report("empty Qt window drawn, least of five", window * 1000, "ms");
  report("empty Qt window drawn, most of five", std::ranges::max(windowSec) * 1000, "ms");
  report("Home with 5,000 runs drawn, least of five", home * 1000, "ms");
  report("Home with 5,000 runs drawn, most of five", std::ranges::max(homeSec) * 1000, "ms");
  report("Home over empty window", home / window, "x", "at most 5");
}

void reportIdle(const QString& benchProgram, const QString& folder) {
  Child child(benchProgram, homeArguments(folder));
  child.secondsTo("drawn");
  child.secondsTo("idle");
  const auto before = threadWakeups(child.pid());
  Descendants descendants;
  collectDescendants(child.pid(), descendants);
  report("memory at Home, resident", procKilobytes(child.pid(), "status", "VmRSS") / kKilobytesPerMegabyte, "MB",
         "at most 120");
  report("memory at Home, proportional", procKilobytes(child.pid(), "smaps_rollup", "Pss") / kKilobytesPerMegabyte,
         "MB");
  report("processes started by the application", static_cast<double>(descendants.names.size()), "");
  report("web engine processes",
         static_cast<double>(std::ranges::count_if(
             descendants.names, [](const std::string& name) { return name.find("WebEngine") != std::string::npos; })),
         "", "0");
  report("web engine library in memory", descendants.webEngineMapped ? 1 : 0, "");

  std::vector<std::string> timers;
  child.secondsTo("end", &timers);
  const auto after = threadWakeups(child.pid());
  std::cout << "  idle for " << kIdleSec << " s at Home, wake-ups of each thread:" << std::endl;
  for (const auto& [thread, count] : after) {
    const auto was = before.find(thread);
    report("    " + thread, static_cast<double>(count - (was == before.end() ? 0 : was->second)), "");
  }
  std::cout << "  timers fired on the main thread:" << std::endl;
  for (const std::string& line : timers) {
    std::cout << "    " << line.substr(line.find(' ') + 1) << std::endl;
  }
}

}  // namespace

bool isHomeChild(int argc, char** argv) {
  return argc == 3 && argv[1] == homeChildFlag();
}

int runHomeChild(int argc, char** argv) {
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const platform::Options options =
      platform::Options::parse({u"--data-dir"_s, folder, u"--music-dir"_s, folder + u"/Music"_s, u"--lang"_s, u"en"_s},
                               platform::Options::Program::Application);
  app::prepareDisplay(options.scale);
  const QApplication qt(argc, argv);
  platform::SystemRunLoop loop;
  app::Application application(options);
  HomeWatcher watcher(application.window());
  QApplication::instance()->installEventFilter(&watcher);
  application.launch();
  return QApplication::exec();
}

void benchStart() {
  const QTemporaryDir folder;
  fillDataFolder(folder.path());
  const QString programs = QCoreApplication::applicationDirPath();
  const QString bench = QCoreApplication::applicationFilePath();
  reportStart(bench, programs + u"/velora-bench-window"_s, folder.path());
  reportIdle(bench, folder.path());
}

}  // namespace velora::bench
