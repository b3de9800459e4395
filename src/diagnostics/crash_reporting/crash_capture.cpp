#include "diagnostics/crash_reporting/crash_capture.h"

#include <QDir>

#include <fcntl.h>

#include "diagnostics/crash_reporting/capture/async_file.h"
#include "diagnostics/crash_reporting/capture/crash_signal_handler.h"
#include "diagnostics/crash_reporting/capture/log_writer.h"
#include "platform/device/device.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

constexpr size_t kMaxReportBytes = 65536;
constexpr auto kFolderPermissions = std::filesystem::perms(0755);

/// What the signal handler needs, made beforehand.
struct Armament {
  LogWriter writer;
  std::string reportPath;
};

// Never freed: a crash may come while the process is exiting.
Armament* armament = nullptr;
bool enabled = false;

void writeLiveReport(const siginfo_t& signal, const ucontext_t& context) {
  const int descriptor = open(armament->reportPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    printDiagnostic("Could not open the crashlog output file: ", signal_safe::lastErrorText());
    return;
  }
  AsyncFile file(descriptor, kMaxReportBytes);
  armament->writer.write(file, signal, context);
  file.close();
}

void record(const QString& heading, const signal_safe::ExceptionDescription& exception) {
  platform::logInfo(heading + QString::fromStdString(exception.name + ": " + exception.reason));
  armament->writer.setException(exception);
}

[[noreturn]] void handleUncaughtException() {
  record(u"[CrashClient] Fatal Exception: "_s, signal_safe::describeException(std::current_exception()));
  std::raise(SIGTRAP);
  // Reached when re-raising is off. The report is written, and must not be written over.
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

CrashCapture::CrashCapture(QString applicationIdentifier, QString applicationVersion)
    : applicationIdentifier_(std::move(applicationIdentifier)), applicationVersion_(std::move(applicationVersion)) {
  if (applicationVersion_.isEmpty()) {
    platform::logInfo(u"[CrashCapture] Warning -- bundle version unavailable"_s);
  }
}

std::optional<CrashError> CrashCapture::enableCrashReporter(bool enableReraise) {
  if (isEnabled()) {
    throw CrashCaptureException("The crash reporter has alread been enabled");
  }
  for (const QString& folder : {crashReportDirectory(), queuedCrashReportDirectory()}) {
    std::error_code error;
    if (std::filesystem::create_directories(folder.toStdString(), error)) {
      // Others may read the reports but not add to them, whatever the umask.
      std::filesystem::permissions(folder.toStdString(), kFolderPermissions, error);
    }
    if (error) {
      return CrashError{CrashError::Code::OperatingSystem, error.message(), error.value()};
    }
  }
  armament = new Armament{LogWriter({applicationIdentifier_.toStdString(), applicationVersion_.toStdString(),
                                     platform::Device::current().facts().systemVersion.toStdString()}),
                          crashReportPath().toStdString()};
  if (auto error = CrashSignalHandler::sharedHandler().registerHandler(writeLiveReport)) {
    return error;
  }
  CrashSignalHandler::sharedHandler().setEnableReraise(enableReraise);
  std::set_terminate(handleUncaughtException);
  enabled = true;
  return std::nullopt;
}

bool CrashCapture::isEnabled() {
  return enabled;
}

void CrashCapture::reportException(const signal_safe::ExceptionDescription& exception) {
  if (!isEnabled()) {
    return;
  }
  record(u"[CrashClient] Recording Non-Fatal Exception: "_s, exception);
  CrashSignalHandler::sharedHandler().raiseNonFatal();
  armament->writer.clearException();
}

bool CrashCapture::hasPendingCrashReport() const {
  return QFile::exists(crashReportPath());
}

std::optional<QByteArray> CrashCapture::loadPendingCrashReportData() const {
  return platform::readFile(crashReportPath());
}

bool CrashCapture::purgePendingCrashReport() const {
  return QFile::remove(crashReportPath());
}

QString CrashCapture::crashReportDirectory() const {
  return platform::Folders::shared().caches(u"CrashCapture/"_s + QString(applicationIdentifier_).replace(u'/', u'_'));
}

QString CrashCapture::queuedCrashReportDirectory() const {
  return crashReportDirectory() + u"/queued_reports"_s;
}

QString CrashCapture::crashReportPath() const {
  return crashReportDirectory() + u"/live_report.bin"_s;
}

}  // namespace velora::crash_reporting
