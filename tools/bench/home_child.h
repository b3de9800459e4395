#pragma once

#include <chrono>
#include <string_view>

namespace velora::bench {

/// `velora-bench --home-child DATA-DIR` is the application, started as a user would start it, that tells on standard
/// output when Home is first drawn ("drawn" and the steady clock in nanoseconds), when it has settled ("idle") and,
/// some seconds later, the timers that fired on its main thread meanwhile ("timer COUNT NAME" lines, then "end").
constexpr std::string_view kHomeChildFlag = "--home-child";
constexpr double kIdleSec = 10;

inline long long steadyNanoseconds() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

bool isHomeChild(int argc, char** argv);
int runHomeChild(int argc, char** argv);

}  // namespace velora::bench
