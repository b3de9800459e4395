/*
 * Measures what the engine costs over a simulated four-hour run: replay speed, processor time by
 * the hour and memory gained. The run is replayed an hour at a time, so that the last hour set
 * against the first shows whether the cost grows with the length of a run. The replay is repeated
 * and the least times are kept, while distance and memory come from the first one.
 */
#include <algorithm>
#include <array>

#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/replay/replay.h"

namespace velora::bench {
namespace {

constexpr int kHours = 4;
constexpr double kHourSec = 3600;
constexpr double kRunSec = kHours * kHourSec;
// Other work on the machine, a build above all, only ever adds time to an hour: its least over a few runs is the
// engine's own cost.
constexpr int kRuns = 5;

struct Run {
  std::array<Timing, kHours> hours;
  double wallSec = 0;
  double distanceMeters = 0;
};

Run recordRun() {
  replay::Replay replay(replay::ReplayInput::simulated(kRunSec));
  Run run;
  for (Timing& hour : run.hours) {
    hour = measure([&] { replay.advance(kHourSec); });
    run.wallSec += hour.wallSec;
  }
  engine::ActivityRecording& recording = replay.recording();
  // Finishing counts towards the whole run's time but towards none of the hours.
  run.wallSec += measure([&] { recording.finish(); }).wallSec;
  run.distanceMeters = recording.getSummary().distanceMeters;
  return run;
}

}  // namespace

void benchEngine() {
  const double megabytesAtStart = residentMegabytes();
  Run best = recordRun();
  const double megabytesGained = residentMegabytes() - megabytesAtStart;
  for (int again = 1; again < kRuns; ++again) {
    const Run run = recordRun();
    // Each least is taken by itself, so the total and the hours may come from different replays.
    best.wallSec = std::min(best.wallSec, run.wallSec);
    for (int hour = 0; hour < kHours; ++hour) {
      best.hours[hour].cpuSec = std::min(best.hours[hour].cpuSec, run.hours[hour].cpuSec);
    }
  }

  report("distance recorded", best.distanceMeters / 1000, "km");
  report("replay speed, best of five", kRunSec / best.wallSec, "x real time", "at least 2000");
  report("processor time, first hour", best.hours.front().cpuSec * 1000, "ms");
  report("processor time, fourth hour", best.hours.back().cpuSec * 1000, "ms");
  report("processor time, fourth hour over first", best.hours.back().cpuSec / best.hours.front().cpuSec, "x",
         "at most 1.2");
  report("memory gained by one run and its setup", megabytesGained, "MB");
}

}  // namespace velora::bench
