#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/replay/replay.h"

namespace velora::bench {
namespace {

constexpr int kHours = 4;
constexpr double kHourSec = 3600;
constexpr double kRunSec = kHours * kHourSec;

}  // namespace

void benchEngine() {
  replay::Replay replay(replay::ReplayInput::simulated(kRunSec));
  const double megabytesAtStart = residentMegabytes();
  std::array<Timing, kHours> hours;
  double wallSec = 0;
  for (Timing& hour : hours) {
    hour = measure([&] { replay.advance(kHourSec); });
    wallSec += hour.wallSec;
  }
  engine::ActivityRecording& run = replay.recording();
  wallSec += measure([&] { run.finish(); }).wallSec;

  report("distance recorded", run.getSummary().distanceMeters / 1000, "km");
  report("replay speed", kRunSec / wallSec, "x real time", "at least 2000");
  report("processor time, first hour", hours.front().cpuSec * 1000, "ms");
  report("processor time, fourth hour over first", hours.back().cpuSec / hours.front().cpuSec, "x", "at most 1.2");
  report("memory gained during the run", residentMegabytes() - megabytesAtStart, "MB");
}

}  // namespace velora::bench
