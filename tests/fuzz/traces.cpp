// sources: platform/simulation/traces/*.cpp platform/sensors/fix_completer.cpp platform/*.cpp
// packages: libxml-2.0 libplist-2.0 Qt6Positioning Qt6DBus
// libs: -lqt6keychain
// seeds: ../shared/data/gps/* ../shared/data/steps/* tests/journeys/lap.gpx
// Its seeds alone reach 526 edges, and three minutes from them under the sanitizers 595.

#include <sys/mman.h>
#include <unistd.h>

#include "platform/simulation/traces/gpx_reader.h"
#include "platform/simulation/traces/trace_reader.h"

using namespace velora::platform;

/// Both readers take a path; a GPX file is told by its first bytes.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const int descriptor = memfd_create("trace", 0);
  if (write(descriptor, data, size) != static_cast<ssize_t>(size)) {
    std::abort();
  }
  const QString path = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
  for (const auto read : {+[](const QString& file) { readPositionTrace(file); },
                          +[](const QString& file) { readAccelerationTrace(file); }}) {
    try {
      read(path);
    } catch (const TraceError&) {
    }
  }
  try {
    readGpxPoints(path, QByteArray(data, static_cast<qsizetype>(size)));
  } catch (const TraceError&) {
  }
  close(descriptor);
  return 0;
}
