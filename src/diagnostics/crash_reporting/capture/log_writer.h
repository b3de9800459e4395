#pragma once

#include <csignal>
#include <string>

#include "diagnostics/signal_safe/symbols.h"

namespace velora::crash_reporting {

class AsyncFile;
class FieldPacker;

/// Followed by the version byte and one message of live_report.proto.
inline constexpr std::string_view kLiveReportMagic = "liverpt";
inline constexpr char kLiveReportVersion = 1;

struct ApplicationFacts {
  std::string identifier;
  std::string version;
  std::string osVersion;
};

/// Writes the live report. Everything that allocates is done beforehand, so that `write` can run in a signal handler.
class LogWriter {
public:
  explicit LogWriter(ApplicationFacts application);

  /// Goes into the reports until it is cleared.
  void setException(const signal_safe::ExceptionDescription& exception);
  void clearException() { exception_.reset(); }

  /// Threads and images that would pass the file's limit are left out, so the report always decodes.
  void write(AsyncFile& file, const siginfo_t& signal, const ucontext_t& context) const;

private:
  struct Exception {
    std::string name;
    std::string reason;
    std::string symbols;
  };

  void packHead(FieldPacker& report) const;
  void packException(FieldPacker& report) const;

  ApplicationFacts application_;
  std::string buildVersion_;
  std::string processName_;
  std::string processPath_;
  std::string parentProcessName_;
  pid_t processID_;
  pid_t parentProcessID_;
  std::optional<Exception> exception_;
};

}  // namespace velora::crash_reporting
