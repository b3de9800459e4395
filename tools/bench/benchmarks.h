/*
 * Declares the benchmarks' entry points and gathers them in one table, which ties a name and a
 * description to the function that runs each.
 */
#pragma once

#include <string_view>

namespace velora::bench {

// Each benchmark has a file of its own. It makes its own run loop, services and folder, and reports its figures.
void benchAccuracy();
void benchEngine();
void benchStore();
void benchHistory();
void benchMap();
void benchRunScreen();
void benchStart();
void benchIio();

// Holds views and a plain function pointer, which lets the table be constexpr; the text has to
// outlive the entry, as string literals do.
struct Benchmark {
  std::string_view name;
  std::string_view description;
  void (*run)();
};

// A new benchmark needs a declaration above and a row here; the array takes its size from the
// rows.
constexpr Benchmark kBenchmarks[] = {
    {"accuracy", "steps and distance on the real recordings in ../shared/data, against what came with them",
     benchAccuracy},
    {"engine", "a four-hour run of both sensors through the engine", benchEngine},
    {"store", "opening the database with 5,000 runs and summing their totals", benchStore},
    {"history", "opening and scrolling History with 5,000 runs", benchHistory},
    {"map", "opening and panning the map of a marathon", benchMap},
    {"run", "a four-hour run on the in-run screen, and half a minute of one in real time", benchRunScreen},
    {"home", "starting to Home with 5,000 runs, against an empty window; its memory, and what wakes it when idle",
     benchStart},
    {"iio", "the accelerometer of an IIO tree read at 49.5 Hz in real time, through its buffer and polled", benchIio},
};

}  // namespace velora::bench
