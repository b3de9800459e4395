/*
 * Reads a trace, lays out the tree for a default chip and prints the tree's root on standard
 * output, while errors go to standard error. With `--feed` it then stays to write the whole trace
 * into the FIFO. Bad arguments, traces and folders give status 2, and a FIFO that was not read to
 * its end gives 1.
 */
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "platform/file_name.h"
#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"
#include "tools/iio_tree/iio_tree.h"

using namespace velora;

namespace {

constexpr int kExitNoReader = 1;
constexpr int kExitBadInput = 2;
// Long enough for a program to be built and started beside it.
constexpr auto kPatience = std::chrono::minutes(10);

int fail(const QString& message, int status) {
  std::fprintf(stderr, "velora-iio-tree: %s\n", qUtf8Printable(message));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription(
      u"Lays out an IIO tree with one accelerometer, turned on its board, that gives the walk of an accelerometer "
      "trace (CSV with t,x,y,z), and prints the folder to give --iio-dir. Its raw counts read the first sample; its "
      "buffer's records come through the FIFO DIR/dev/iio:device0."_s);
  options.addPositionalArgument(u"TRACE"_s, u"The accelerometer trace."_s);
  options.addPositionalArgument(u"DIR"_s, u"Where to lay out the tree."_s);
  options.addOptions({
      {u"feed"_s, u"Then write the whole trace to the FIFO, once a reader opens it, and end."_s},
      {{u"h"_s, u"help"_s}, u"Show this text."_s},
  });
  // A trace copied from an older system may keep a name that is not UTF-8, by which the trace is read.
  if (!options.parse(platform::argumentsFromBytes(argc, argv))) {
    return fail(options.errorText(), kExitBadInput);
  }
  if (options.isSet(u"help"_s)) {
    // `parse`, unlike `process`, does not act on the help option itself. `showHelp` ends the
    // process, so the check for two arguments is not reached.
    options.showHelp();
  }
  if (options.positionalArguments().size() != 2) {
    return fail(u"name a trace and a folder; see --help"_s, kExitBadInput);
  }
  try {
    const auto samples = platform::readAccelerationTrace(options.positionalArguments()[0]);
    const iio_tree::Chip chip;
    const QString root = iio_tree::writeTree(options.positionalArguments()[1], chip,
                                             samples.empty() ? platform::AccelerationSample() : samples.front());
    std::printf("%s\n", qUtf8Printable(root));
    // Output to a pipe is buffered. Without the flush, a program waiting for this path could not
    // open the FIFO, while `feed` waited for that very program.
    std::fflush(stdout);
    // An empty trace makes no records, and still waits here for a reader.
    if (options.isSet(u"feed"_s) && !iio_tree::feed(root, iio_tree::records(chip, samples), kPatience)) {
      return fail(u"nobody read the FIFO"_s, kExitNoReader);
    }
  } catch (const platform::StartupError& error) {
    return fail(QString::fromUtf8(error.what()), kExitBadInput);
  } catch (const std::runtime_error& error) {
    return fail(QString::fromUtf8(error.what()), kExitBadInput);
  }
  return 0;
}
