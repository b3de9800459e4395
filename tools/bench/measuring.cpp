/*
 * Takes and prints the benchmarks' figures: time by two clocks, memory from /proc, and aligned
 * lines on standard output.
 */
#include "tools/bench/measuring.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>

#include <QEventLoop>

#include <unistd.h>

#include "platform/timer.h"

namespace velora::bench {

Timing measure(const std::function<void()>& work) {
  const auto wallStart = std::chrono::steady_clock::now();
  // std::clock adds up the processor time of all the process's threads, so it can run faster than
  // the wall clock when several are busy and stands still while they sleep.
  const std::clock_t cpuStart = std::clock();
  work();
  return {.wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
          .cpuSec = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

void waitInRealTime(double sec) {
  QEventLoop events;
  platform::Timer end;
  end.startOnce(sec, [&] { events.quit(); });
  events.exec();
}

double residentMegabytes() {
  double mappedPages = 0;
  double residentPages = 0;
  // The first two fields of statm count pages; 25,000 resident pages of 4096 bytes give 102.40 MB.
  // If the file cannot be read, the result is 0.
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void report(std::string_view label, double value, std::string_view unit, std::string_view goal) {
  constexpr int kLabelWidth = 44;
  constexpr int kValueWidth = 12;
  std::cout << "  " << std::left << std::setw(kLabelWidth) << label << std::right << std::setw(kValueWidth)
            << std::fixed << std::setprecision(2) << value << ' ' << unit;
  if (!goal.empty()) {
    std::cout << "  (goal: " << goal << ')';
  }
  std::cout << std::endl;
}

}  // namespace velora::bench
