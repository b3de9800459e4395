#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QTimeZone>

#include "diagnostics/crash_reporting/capture/crash_error.h"

namespace velora::crash_reporting {

// A text that the report lacks is null.

struct CrashReportSystemInfo {
  /// Both by the numbers of live_report.proto.
  int operatingSystem = 0;
  int architecture = 0;
  QString operatingSystemVersion;
  /// In local time, such as "2012-5-1 09:4:7 -0330".
  QString timestamp;
  QString buildVersion;
};

struct CrashReportApplicationInfo {
  QString applicationIdentifier;
  QString applicationVersion;
};

struct CrashReportProcessInfo {
  QString processName;
  quint32 processID = 0;
  QString processPath;
  QString parentProcessName;
  quint32 parentProcessID = 0;
};

struct CrashReportSignalInfo {
  QString name;
  QString code;
  quint64 address = 0;
};

struct CrashReportRegisterInfo {
  QString registerName;
  quint64 registerValue = 0;
};

struct CrashReportThreadInfo {
  quint32 threadNumber = 0;
  bool crashed = false;
  /// The instruction pointers, from the innermost frame out.
  std::vector<quint64> stackFrames;
  std::vector<CrashReportRegisterInfo> registers;
};

struct CrashReportBinaryImageInfo {
  quint64 imageBaseAddress = 0;
  quint64 imageSize = 0;
  /// The full path.
  QString imageName;
  /// 32 lower-case hexadecimal digits.
  QString imageUUID;
};

struct CrashReportExceptionInfo {
  QString exceptionName;
  QString exceptionReason;
  QString stackSymbols;
};

/// A live report, decoded.
struct CrashReport {
  static std::variant<CrashReport, CrashError> fromData(const QByteArray& data);

  /// Null when no image holds the address.
  const CrashReportBinaryImageInfo* imageForAddress(quint64 address) const;

  CrashReportSystemInfo systemInfo;
  CrashReportApplicationInfo applicationInfo;
  std::optional<CrashReportProcessInfo> processInfo;
  CrashReportSignalInfo signalInfo;
  std::vector<CrashReportThreadInfo> threads;
  std::vector<CrashReportBinaryImageInfo> images;
  std::optional<CrashReportExceptionInfo> exceptionInfo;
};

/// As a report shows the time of its crash, such as "2012-5-1 09:4:7 -0330"; null for 0, which is no time at all.
QString timestampText(quint64 secondsSince1970, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace velora::crash_reporting
