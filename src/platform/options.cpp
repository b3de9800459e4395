/*
 * Turns the command line into an `Options`, or throws a `StartupError` that says what was
 * expected. `knownOptions` is the one table behind both the parser and the usage text. `parse`
 * then fetches the values through `checkedValue`, which pairs an option with its test, and what is
 * left over becomes the driver's script or the application's links.
 */
#include "platform/options.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/calendar.h"
#include "platform/file_name.h"
#include "platform/startup_error.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 8;
constexpr int kUsageColumn = 28;

// The driver's extra options are in its own table alone, so the application's parser refuses
// `--now` as unknown. An option with a value name takes a value; one without, such as `help`, is a
// flag.
QList<QCommandLineOption> knownOptions(Options::Program program) {
  QList<QCommandLineOption> options = {
      {u"data-dir"_s, u"keep runs, settings and caches here"_s, u"DIR"_s},
      {u"music-dir"_s, u"the songs and .m3u playlists to run with"_s, u"DIR"_s},
      {u"service"_s, u"reach every outside service at this address"_s, u"URL"_s},
      {u"sensors"_s, u"the device's own, or a simulated runner"_s, u"real|simulated"_s},
      {u"gps"_s, u"replay positions from a CSV or GPX file"_s, u"FILE"_s},
      {u"accel"_s, u"replay the accelerometer from a CSV file"_s, u"FILE"_s},
      {u"iio-dir"_s, u"the accelerometer of this IIO tree, not /sys/bus/iio/devices; its nodes in DIR/../dev"_s,
       u"DIR"_s},
      {u"lang"_s, u"the language, such as de or zh-Hans"_s, u"CODE"_s},
      {u"locale"_s, u"the locale for numbers and dates, such as en_GB"_s, u"NAME"_s},
      {u"scale"_s, u"pixels to a point"_s, u"N"_s},
  };
  if (program == Options::Program::Driver) {
    options.append({u"now"_s, u"start the virtual clock here"_s, u"ISO-TIME"_s});
    options.append(QCommandLineOption(u"real-clock"_s, u"wait in real time, as the machine's sensors do"_s));
  }
  options.append(QCommandLineOption(u"help"_s, u"print this"_s));
  return options;
}

/// The option's value, which `isValid` must accept; empty when the option is not given.
QString checkedValue(const QCommandLineParser& parser, const QString& name, const QString& expected,
                     const std::function<bool(const QString&)>& isValid) {
  if (!parser.isSet(name)) {
    return {};
  }
  QString value = parser.value(name);
  // An empty value is refused too: `--lang=` throws, so an empty result can only mean that the
  // option is absent.
  if (value.isEmpty() || !isValid(value)) {
    throw StartupError(u"--%1 takes %2, not \"%3\""_s.arg(name, expected, readableFileName(value)));
  }
  return value;
}

/// By its bytes, as a folder whose name is not UTF-8 is known to the system.
bool isFolder(const QString& path) {
  struct stat status {};
  return stat(bytesOfFileName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isFolderOrFree(const QString& path) {
  struct stat status {};
  // A path that `stat` cannot reach passes, so that a folder yet to be made is accepted; an
  // existing plain file is refused.
  return stat(bytesOfFileName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode);
}

/// For a folder that is read through Qt's own file functions, which reach no name that is not UTF-8.
bool isFolderForQt(const QString& path) {
  return QFileInfo(path).isDir();
}

/// By its bytes too: a trace's name need not be UTF-8, and the trace is read by the same bytes.
bool isReadableFile(const QString& path) {
  // `access` grants reading on folders as well, hence the second test.
  return access(bytesOfFileName(path).constData(), R_OK) == 0 && !isFolder(path);
}

bool isWebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  // Validity alone is not enough: `http:/music` parses as a valid URL but has no host.
  return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

bool isSensorChoice(const QString& text) {
  return text == u"real" || text == u"simulated";
}

bool isKnownLocale(const QString& name) {
  // `QLocale` falls back to the C locale for a name it does not know, which is how an unknown code
  // shows. The name `C` itself is refused with them.
  return QLocale(name).language() != QLocale::C;
}

bool isScale(const QString& text) {
  // Text that is no number converts to 0, which is below the minimum, so it needs no test of its
  // own. `parse` repeats both bounds in the words of its error message; change them together.
  return text.toDouble() >= kMinScale && text.toDouble() <= kMaxScale;
}

/// An address with a scheme: a path or a misspelt option would be none.
bool isLink(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty();
}

bool isIsoTime(const QString& text) {
  return QDateTime::fromString(text, Qt::ISODateWithMs).isValid();
}

// Called for the driver only, since the parser knows `now` and `real-clock` from the driver's
// table alone.
void readDriverArguments(const QCommandLineParser& parser, Options& options) {
  const QString now = checkedValue(parser, u"now"_s, u"a time such as 2012-05-01T09:00:00Z"_s, isIsoTime);
  if (!now.isEmpty()) {
    // The same text and format have just passed `isIsoTime`, so this second reading is valid.
    options.now = dateFromDateTime(QDateTime::fromString(now, Qt::ISODateWithMs));
  }
  options.realClock = parser.isSet(u"real-clock"_s);
  if (parser.positionalArguments().size() != 1 && !options.help) {
    throw StartupError(u"give one script, or - to read it from standard input"_s);
  }
  // With `--help` the script may be missing, and `value(0)` then gives an empty text rather than
  // reading past the end.
  options.script = parser.positionalArguments().value(0);
}

}  // namespace

Options Options::parse(const QStringList& arguments, Program program) {
  QCommandLineParser parser;
  parser.addOptions(knownOptions(program));
  // The parser takes the first entry for the program's name and skips it. Without this one in
  // front, the first real argument would be lost.
  if (!parser.parse(QStringList(u"velora"_s) + arguments)) {
    throw StartupError(parser.errorText() + u" See --help."_s);
  }

  Options options;
  // Only noted here: the options below are still checked, so a bad value throws even beside
  // `--help`.
  options.help = parser.isSet(u"help"_s);
  options.dataDir = checkedValue(parser, u"data-dir"_s, u"a folder"_s, isFolderOrFree);
  options.musicDir = checkedValue(parser, u"music-dir"_s, u"an existing folder"_s, isFolder);
  options.gpsTrace = checkedValue(parser, u"gps"_s, u"a readable file"_s, isReadableFile);
  options.accelTrace = checkedValue(parser, u"accel"_s, u"a readable file"_s, isReadableFile);
  options.iioDir = checkedValue(parser, u"iio-dir"_s, u"an existing folder"_s, isFolderForQt);
  if (!options.accelTrace.isEmpty() && !options.iioDir.isEmpty()) {
    throw StartupError(u"--accel and --iio-dir both name an accelerometer: give one"_s);
  }
  options.language = checkedValue(parser, u"lang"_s, u"a language code such as de"_s, isKnownLocale);
  options.locale = checkedValue(parser, u"locale"_s, u"a locale such as en_GB"_s, isKnownLocale);
  options.service = checkedValue(parser, u"service"_s, u"an http or https address"_s, isWebAddress);
  while (options.service.endsWith(u'/')) {
    options.service.chop(1);
  }
  // When the option is absent the field keeps its default, `Automatic`; the scale below likewise
  // stays unset.
  if (const QString choice = checkedValue(parser, u"sensors"_s, u"real or simulated"_s, isSensorChoice);
      choice.size()) {
    options.sensors = choice == u"real" ? Sensors::Real : Sensors::Simulated;
  }
  if (const QString scale = checkedValue(parser, u"scale"_s, u"a number from 0.5 to 8"_s, isScale); scale.size()) {
    options.scale = scale.toDouble();
  }

  if (program == Program::Driver) {
    readDriverArguments(parser, options);
  } else {
    options.links = parser.positionalArguments();
    if (const auto odd = std::ranges::find_if_not(options.links, isLink); odd != options.links.end()) {
      throw StartupError(u"Unexpected argument '%1'. See --help."_s.arg(*odd));
    }
  }
  return options;
}

Options Options::parse(int argc, const char* const* argv, Program program) {
  // The program's name is dropped, as the other overload puts one of its own in front.
  return parse(argumentsFromBytes(argc, argv).mid(1), program);
}

QString Options::usage(Program program) {
  QString text = program == Program::Driver ? u"Usage: velora-drive [options] SCRIPT\n"_s
                                            : u"Usage: velora [options] [LINK...]\n"_s;
  for (const QCommandLineOption& option : knownOptions(program)) {
    const QString call = u"  --%1 %2"_s.arg(option.names().first(), option.valueName());
    // `  --gps FILE` has 12 characters and gets 16 blanks to reach column 28. A longer call is not
    // cut; it pushes its description to the right.
    text += call.leftJustified(kUsageColumn) + option.description() + u'\n';
  }
  return text;
}

}  // namespace velora::platform
