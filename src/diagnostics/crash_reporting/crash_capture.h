#pragma once

#include <QByteArray>
#include <QString>

#include "diagnostics/crash_reporting/capture/crash_error.h"
#include "diagnostics/signal_safe/symbols.h"

namespace velora::crash_reporting {

/// Arms the process so that a fatal signal or an uncaught exception leaves a live report, and keeps that report until
/// it is purged.
class CrashCapture {
public:
  CrashCapture(QString applicationIdentifier, QString applicationVersion);

  /// Lasts until the process ends, whatever becomes of this object. Throws `CrashCaptureException` the second time.
  std::optional<CrashError> enableCrashReporter(bool enableReraise);
  static bool isEnabled();

  /// Writes a live report, and lets the process go on. Does nothing unless enabled.
  static void reportException(const signal_safe::ExceptionDescription& exception);

  bool hasPendingCrashReport() const;
  std::optional<QByteArray> loadPendingCrashReportData() const;
  bool purgePendingCrashReport() const;

  QString crashReportDirectory() const;
  QString queuedCrashReportDirectory() const;
  QString crashReportPath() const;

private:
  QString applicationIdentifier_;
  QString applicationVersion_;
};

}  // namespace velora::crash_reporting
