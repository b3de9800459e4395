#include "diagnostics/host/run_host.h"

#include <QEventLoop>
#include <QProcess>

#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::test {

HostOutcome runCrashHost(const QStringList& arguments) {
  QProcess host;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The host's own handlers are under test, so the sanitizers must leave its fatal signals to them.
  const QString ownSignals = u"handle_segv=0:handle_sigbus=0:handle_sigfpe=0"_s;
  environment.insert(u"ASAN_OPTIONS"_s, ownSignals + u":detect_leaks=0"_s);
  environment.insert(u"TSAN_OPTIONS"_s, environment.value(u"TSAN_OPTIONS"_s) + u':' + ownSignals);
  // Every allocation then takes the allocator's lock, so that a handler that allocates while its thread holds that lock
  // deadlocks every time, and not only when the thread's cache of free blocks has none of the size.
  environment.insert(u"GLIBC_TUNABLES"_s, u"glibc.malloc.tcache_count=0"_s);
  host.setProcessEnvironment(environment);
  QEventLoop serving;
  QObject::connect(&host, &QProcess::finished, &serving, &QEventLoop::quit);
  host.start(toQString(buildPath("bin/tests/crash_host")), arguments);
  if (!host.waitForStarted()) {
    throw std::runtime_error("crash_host has not been built");
  }
  serving.exec();
  return {host.exitStatus() == QProcess::CrashExit ? host.exitCode() : 0, host.readAllStandardOutput()};
}

}  // namespace velora::test
