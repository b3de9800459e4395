#pragma once

#include <optional>

#include <QStringList>

#include "platform/date.h"

namespace velora::platform {

/// The command line of the application and of the driver. An empty text means that the option was not given.
struct Options {
  enum class Program { Application, Driver };
  enum class Sensors { Automatic, Real, Simulated };

  QString dataDir;
  QString musicDir;
  /// Where every outside service is, without a closing slash.
  QString service;
  Sensors sensors = Sensors::Automatic;
  QString gpsTrace;
  QString accelTrace;
  /// A tree laid out as the kernel's IIO devices, to read the accelerometer from in place of the machine's.
  QString iioDir;
  QString language;
  QString locale;
  std::optional<double> scale;
  bool help = false;
  /// The application's alone: the addresses that it was opened with, such as a social network's answer to a sign-in,
  /// which the desktop passes as arguments.
  QStringList links;

  /// The driver's alone: where the virtual clock starts, whether it keeps the wall clock's pace, and the script.
  std::optional<Date> now;
  bool realClock = false;
  QString script;

  /// Takes the arguments without the program's name; needs no Qt application. Throws `StartupError`.
  static Options parse(const QStringList& arguments, Program program);
  /// The same from `main`'s own, each as the bytes it was given: a folder whose name is not UTF-8 is found by its name.
  static Options parse(int argc, const char* const* argv, Program program);
  static QString usage(Program program);
};

}  // namespace velora::platform
