#pragma once

#include <functional>
#include <string_view>

namespace velora::bench {

struct Timing {
  double wallSec = 0;
  /// Processor time of the whole process, which other work on the machine disturbs less.
  double cpuSec = 0;
};

Timing measure(const std::function<void()>& work);

/// Runs the main thread's events for `sec` on the wall clock, which a `SystemRunLoop` must keep.
void waitInRealTime(double sec);

/// The memory that the process holds now.
double residentMegabytes();

/// Prints one figure, and beside it the goal if it has one.
void report(std::string_view label, double value, std::string_view unit, std::string_view goal = {});

}  // namespace velora::bench
