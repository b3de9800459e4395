/*
 * Turns sensor traces into one recorded run and prints its totals as a single line of JSON on
 * standard output. The main function checks the options before any recording starts, then record()
 * builds the input, advances the replay by the input's whole duration and finishes the run. The
 * optional GPX export comes before the totals, so a failed export leaves standard output empty.
 * Messages go to standard error, and the exit status tells bad input (2) from a failed export (1).
 */
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "engine/base/text_conversion.h"
#include "platform/file_name.h"
#include "platform/startup_error.h"
#include "platform/text.h"
#include "tools/replay/replay.h"

using namespace velora;

namespace {

constexpr int kExitFailedExport = 1;
constexpr int kExitBadInput = 2;

int fail(const QString& message, int status) {
  std::fprintf(stderr, "velora-replay: %s\n", qUtf8Printable(message));
  return status;
}

// The summary's calories are divided by 1000 for the kcal field, so 52000 is reported as 52.
void print(const engine::ActivitySummary& totals) {
  constexpr int kDecimals = 2;
  std::printf("{\"steps\":%u,\"distance_m\":%s,\"duration_s\":%s,\"kcal\":%s}\n", totals.stepCount,
              engine::formatFixed(totals.distanceMeters, kDecimals).c_str(),
              engine::formatFixed(totals.durationSec, kDecimals).c_str(),
              engine::formatFixed(totals.calories / 1000.0, kDecimals).c_str());
}

int record(const QCommandLineParser& options) {
  auto input = replay::ReplayInput::fromTraces(options.value(u"accel"_s), options.value(u"gps"_s));
  input.isIndoor = options.isSet(u"indoor"_s);
  replay::Replay replay(input, options.value(u"data-dir"_s));
  replay.advance(input.durationSec);
  engine::ActivityRecording& run = replay.recording();
  // The run is closed before the export and the summary read it.
  run.finish();

  if (options.isSet(u"gpx-out"_s)) {
    const QString file = options.value(u"gpx-out"_s);
    if (!run.writeAsGPXToFilename(platform::bytesOfFileName(file).toStdString(),
                                  {"Velora", "1.1", run.getId(), "workout"})) {
      return fail(u"cannot write %1"_s.arg(file), kExitFailedExport);
    }
  }
  print(run.getSummary());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription(u"Records one run from sensor traces and prints its totals as a line of JSON."_s);
  options.addOptions({
      {u"accel"_s, u"An accelerometer trace: CSV with t,x,y,z."_s, u"FILE"_s},
      {u"gps"_s, u"A position trace: GPX, or CSV with t,lat,lon,alt,hacc,vacc,speed,course."_s, u"FILE"_s},
      {u"indoor"_s, u"Measure by the steps alone."_s},
      {u"data-dir"_s, u"Keep the recording and the calibration in this folder."_s, u"DIR"_s},
      {u"gpx-out"_s, u"Export the recorded route."_s, u"FILE"_s},
      {{u"h"_s, u"help"_s}, u"Show this text."_s},
  });
  // A trace copied from an older system may keep a name that is not UTF-8, by which the trace is read.
  if (!options.parse(platform::argumentsFromBytes(argc, argv))) {
    return fail(options.errorText(), kExitBadInput);
  }
  if (options.isSet(u"help"_s)) {
    // showHelp() exits the process with status 0, so asking for help never reaches the check for
    // missing traces.
    options.showHelp();
  }
  // value() is empty for an option that was not given, so this also turns away an explicitly empty
  // file name.
  if (!options.positionalArguments().isEmpty() ||
      (options.value(u"accel"_s).isEmpty() && options.value(u"gps"_s).isEmpty())) {
    return fail(u"name the traces with --accel, --gps or both; see --help"_s, kExitBadInput);
  }
  try {
    return record(options);
  } catch (const platform::StartupError& error) {
    return fail(QString::fromUtf8(error.what()), kExitBadInput);
  }
}
