/*
 * Runs the benchmarks named on the command line, or the whole table when there are none, in the
 * table's order. Every name is checked before the first benchmark starts, so a misspelt one costs
 * no measuring time. The program also serves as its own child process, which is why that role is
 * decided before anything else.
 */
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include <QApplication>

#include "platform/startup_error.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/home_child.h"

using namespace velora;

namespace {

constexpr int kExitBadInput = 2;

void printUsage(std::ostream& stream) {
  stream << "Usage: velora-bench [NAME...]\nRuns the named benchmarks, or all of them:\n";
  for (const bench::Benchmark& benchmark : bench::kBenchmarks) {
    stream << "  " << benchmark.name << ": " << benchmark.description << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isHomeChild(argc, argv)) {
    return bench::runHomeChild(argc, argv);
  }
  // Has to precede the QApplication, which chooses its platform when constructed. Processes that a
  // benchmark starts inherit the setting.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  // Taken after QApplication has removed the options that Qt itself knows from argc and argv.
  const std::vector<std::string_view> names(argv + 1, argv + argc);
  for (const std::string_view name : names) {
    if (name == "--help" || name == "-h") {
      printUsage(std::cout);
      return 0;
    }
    if (std::ranges::count(bench::kBenchmarks, name, &bench::Benchmark::name) == 0) {
      std::cerr << "velora-bench: there is no benchmark named " << name << '\n';
      printUsage(std::cerr);
      return kExitBadInput;
    }
  }
  try {
    for (const bench::Benchmark& benchmark : bench::kBenchmarks) {
      if (names.empty() || std::ranges::count(names, benchmark.name) > 0) {
        std::cout << benchmark.name << ": " << benchmark.description << std::endl;
        benchmark.run();
      }
    }
  } catch (const platform::StartupError& error) {
    std::cerr << "velora-bench: " << error.what() << '\n';
    return kExitBadInput;
  } catch (const std::exception& error) {
    // A figure that could not be measured is no figure.
    std::cerr << "velora-bench: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return 0;
}
