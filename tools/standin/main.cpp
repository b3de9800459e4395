/*
 * Starts a loopback server that plays outside services, then hands control to Qt's event loop. The
 * options are checked first, and a bad one ends the process with status 2 and a line on stderr
 * before any server exists. One clock is then set up, ahead of the random source and the server,
 * and the services are mounted before listening begins. The address is printed only once the port
 * is open, so whoever waits for that line can connect at once.
 */
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include "platform/calendar.h"
#include "platform/random_source.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"
#include "tools/standin/driven_run_loop.h"
#include "tools/standin/server.h"

using namespace velora;

namespace {

int refuse(const QString& message) {
  std::fprintf(stderr, "velora-standin: %s\n", qUtf8Printable(message));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      u"Plays every outside service on loopback. The first line printed is its address."_s);
  parser.addHelpOption();
  parser.addOption({u"port"_s, u"The port to listen on; 0 picks a free one."_s, u"N"_s, u"0"_s});
  parser.addOption({u"state"_s, u"The folder in which the services keep their state."_s, u"DIR"_s});
  parser.addOption({u"now"_s, u"Starts the clock here; it runs at the usual pace unless driven."_s, u"ISO-TIME"_s});
  parser.addOption({u"driven"_s,
                    u"Serves phones on the virtual clock: the time is the latest that they have told "
                    u"/control/clock, and stands still in between."_s});
  parser.process(application);

  bool isPort = false;
  // Text, negative numbers and anything above 65535, such as 65536, leave isPort false. Without
  // the option the default "0" is parsed and passes.
  const quint16 port = parser.value(u"port"_s).toUShort(&isPort);
  const QString stateDir = parser.value(u"state"_s);
  if (!isPort) {
    return refuse(u"--port takes a number from 0 to 65535"_s);
  }
  // The option has no default, so leaving it out gives an empty path and is refused here. A folder
  // that already exists counts as made.
  if (stateDir.isEmpty() || !QDir().mkpath(stateDir)) {
    return refuse(u"--state takes a folder that can be written"_s);
  }

  std::optional<platform::Date> start;
  if (parser.isSet(u"now"_s)) {
    const QDateTime now = QDateTime::fromString(parser.value(u"now"_s), Qt::ISODateWithMs);
    if (!now.isValid()) {
      return refuse(u"--now takes a time such as 2012-05-01T09:00:00Z"_s);
    }
    start = platform::dateFromDateTime(now);
  }

  // Until the first phone has told its time, which it does before it asks anything else, a driven clock stands at the
  // start or, without one, at the earliest, since it would not go back to a phone that starts before it.
  std::optional<platform::SystemRunLoop> ownClock;
  // Exactly one of the two clocks is built. Both are declared before the server, so they are
  // destroyed after it.
  std::optional<standin::DrivenRunLoop> drivenClock;
  if (parser.isSet(u"driven"_s)) {
    drivenClock.emplace(start.value_or(platform::Date()));
  } else {
    ownClock.emplace(start);
  }
  platform::RandomSource random;
  standin::Server server(stateDir);
  standin::mountAllServices(server);
  if (drivenClock) {
    server.faults().followDrivers(*drivenClock);
  }
  if (!server.listen(port)) {
    return refuse(u"cannot listen on port %1"_s.arg(port));
  }
  std::printf("%s\n", qUtf8Printable(server.address()));
  // A pipe is usually buffered in blocks, so without the flush a waiting parent process might not
  // see the address while the event loop runs.
  std::fflush(stdout);
  return QCoreApplication::exec();
}
