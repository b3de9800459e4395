#pragma once

#include <QStringList>

namespace velora::test {

struct HostOutcome {
  /// The one that ended it, or 0.
  int signal;
  QByteArray output;
};

/// Runs crash_host to its end, while this thread goes on serving its stand-in.
HostOutcome runCrashHost(const QStringList& arguments);

}  // namespace velora::test
