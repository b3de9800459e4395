#pragma once

#include <QString>

namespace velora::platform {

/// Goes to the log file. Never pass a password, pin or token.
void logInfo(const QString& message);

/// Goes to the log file and to standard error.
void logWarning(const QString& message);

[[noreturn]] void failAssertion(const char* file, int line, const QString& message);

/// While one lives, our messages and Qt's are appended to `path`.
class LogFile {
public:
  explicit LogFile(const QString& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
};

}  // namespace velora::platform

/// For programming faults alone, never for anything that input can cause. Stays on in every build.
#define VELORA_ASSERT(condition, message) \
  ((condition) ? void() : ::velora::platform::failAssertion(__FILE__, __LINE__, message))
