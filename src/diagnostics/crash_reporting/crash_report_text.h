#pragma once

#include "diagnostics/crash_reporting/crash_report.h"

namespace velora::crash_reporting {

/// The crash log that people read. A frame gets its function's name where its image, known by its UUID, is loaded in
/// this process too and exports the function.
QString stringValueForCrashReport(const CrashReport& report, const QString& generator);

}  // namespace velora::crash_reporting
