#pragma once

#include <vector>

#include <QString>

namespace velora::platform {

struct LogEntry {
  /// ISO 8601, by the system's clock.
  QString time;
  QString message;
};

/// The latest few hundred messages of this process, oldest first.
std::vector<LogEntry> logHistory();

}  // namespace velora::platform
