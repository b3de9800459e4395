/*
 * Measures how long the application takes to show Home and what it costs while idle there, by
 * starting real processes and watching them from outside. A temporary data folder is filled first,
 * and every Home child then opens that same folder. Child starts a process and reads the marker
 * lines on its output; waiting for one marker consumes the lines before it, so "drawn", "idle" and
 * "end" must be asked for in the order in which they are printed. The other figures come from
 * /proc, which ties this to Linux.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "app/application.h"
#include "model/settings/settings.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/home_child.h"
#include "tools/bench/measuring.h"
#include "tools/bench/stored_runs.h"

namespace velora::bench {
namespace {

// Process start and the first frame vary with what else the machine does; the least of a few is the program's own.
constexpr int kStarts = 5;
constexpr int kChildTimeoutMs = 60'000;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kKilobytesPerMegabyte = 1000;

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
        // Threads that share a name are added together. The main thread is the task whose id
        // equals the process id, and is marked to keep it apart from workers of the same name.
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
    // The colon keeps a key from matching a longer one: "Pss" must not find "Pss_Anon:".
    if (line.starts_with(key + ":")) {
      // stod skips the padding and stops at the unit, so "VmRSS:   98304 kB" gives 98304.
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
    // `found` is shared by the whole recursion, so a descendant with the library mapped sets the
    // flag too.
    found.webEngineMapped = found.webEngineMapped || line.find("WebEngine") != std::string::npos;
  }
  // The kernel lists a child under the thread that started it, so the children of every thread are
  // needed.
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
    // Waiting here keeps an ending process from running beside the next one measured. One that has
    // not ended after a minute is killed.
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
        // The limit is on silence, not on the whole wait: each new piece of output starts it
        // again.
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
        // The marker carries a reading of the steady clock, which processes on Linux share:
        // started at 2,000,000,000 and drawn at 2,350,000,000 gives 0.35 s. A marker without a
        // number leaves `at` at 0, which makes the result meaningless.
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
  // Declared before the application, so that it is destroyed after it. Both are gone when this
  // returns, before any child opens the folder.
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
  return {QString::fromLatin1(kHomeChildFlag), folder};
}

void reportStart(const QString& benchProgram, const QString& windowProgram, const QString& folder) {
  std::vector<double> windowSec;
  std::vector<double> homeSec;
  for (int start = 0; start < kStarts; ++start) {
    // The temporary Child is destroyed at the end of the statement, which ends its process before
    // the next one starts. Taking turns spreads a slow spell of the machine over both programs.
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
    // The counters run from the thread's start, so 120 before and 150 after make 30. A thread name
    // that is new since then counts from 0, and one that is gone is not listed.
    const auto was = before.find(thread);
    report("    " + thread, static_cast<double>(count - (was == before.end() ? 0 : was->second)), "");
  }
  std::cout << "  timers fired on the main thread:" << std::endl;
  for (const std::string& line : timers) {
    // Drops the first word; without a space, npos + 1 wraps to 0 and the whole line is kept.
    std::cout << "    " << line.substr(line.find(' ') + 1) << std::endl;
  }
}

}  // namespace

void benchStart() {
  const QTemporaryDir folder;
  fillDataFolder(folder.path());
  const QString programs = QCoreApplication::applicationDirPath();
  const QString bench = QCoreApplication::applicationFilePath();
  reportStart(bench, programs + u"/velora-bench-window"_s, folder.path());
  reportIdle(bench, folder.path());
}

}  // namespace velora::bench
