#include "diagnostics/beta_testing/crash/crash_recorder.h"

#include <csignal>
#include <ctime>
#include <mutex>
#include <regex>

#include "diagnostics/beta_testing/crash/crash_record.h"
#include "diagnostics/beta_testing/crash/pack_file.h"
#include "diagnostics/signal_safe/current_exception.h"
#include "diagnostics/signal_safe/signal_action.h"
#include "diagnostics/signal_safe/signal_names.h"
#include "diagnostics/signal_safe/threads.h"

namespace velora::beta_testing {
namespace {

namespace fs = std::filesystem;

constexpr std::array kSignals = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE, SIGTRAP};

RecordFolder recordFolder;
// By signal number.
std::array<struct sigaction, NSIG> previousActions{};
// Whoever takes the pointer out has it to itself.
std::atomic<CrashUploader*> crashUploader = nullptr;

// The last run's record, once it has been moved out of the next crash's way, until an upload has been tried.
std::mutex currentRecordMutex;
std::optional<fs::path> currentRecord;

void recordAndUpload(const Crash& crash, const auto& beforeUpload) {
  const RecordFolder::Path path = recordFolder.file(kRecordFile);
  PackFile record = PackFile::create(path.c_str());
  writeCrashRecord(record, recordFolder, crash);
  beforeUpload();
  CrashUploader* uploader = crashUploader.exchange(nullptr);
  if (record.isSound() && uploader && uploader->sendOnPreparedSocket(record)) {
    PackFile::create(path.c_str()).packRaw(kSentMark);
  }
}

void betaSignalHandler(int signal, siginfo_t* info, void* context) {
  uninstallCrashHandlers();
  recordAndUpload({Crash::Type::Signal, signal_safe::signalName(signal), *static_cast<ucontext_t*>(context)},
                  [&] { signal_safe::callSignalAction(previousActions[signal], signal, info, context); });
  std::raise(signal);
}

[[noreturn]] void betaHandleExceptions() {
  uninstallCrashHandlers();
  std::array<std::uintptr_t, kMaxRecordFrames> room{};
  const std::span frames = signal_safe::currentCallStack(room);
  ucontext_t context{};
  getcontext(&context);
  recordAndUpload({Crash::Type::Exception, signal_safe::currentExceptionReason(), context, frames}, [] {});
  std::raise(SIGTRAP);
  std::abort();
}

void takeSignal(int signal) {
  struct sigaction ours {};
  ours.sa_sigaction = betaSignalHandler;
  ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
  struct sigaction earlier {};
  sigaction(signal, &ours, &earlier);
  if (signal != SIGTRAP && earlier.sa_sigaction != betaSignalHandler) {
    previousActions[signal] = earlier;
  }
}

/// Moves the last run's record out of the next crash's way, under the name that it keeps if its upload fails.
void keepCurrentCrashReport() {
  const fs::path current = recordFolder.file(kRecordFile).view();
  std::error_code ignored;
  std::array<char, kSentMark.size()> room;
  if (PackFile::open(current.c_str()).unpackRaw(room) == kSentMark) {
    fs::remove(current, ignored);
    return;
  }
  const auto nameFor = [](std::time_t time) { return recordFolder.file("crash" + std::to_string(time) + ".mpack"); };
  std::time_t time = std::time(nullptr);
  while (fs::exists(nameFor(time).view(), ignored)) {
    ++time;
  }
  std::error_code failed;
  fs::rename(current, nameFor(time).view(), failed);
  if (!failed) {
    const std::scoped_lock lock(currentRecordMutex);
    currentRecord = nameFor(time).view();
  }
}

std::optional<fs::path> takeCurrentRecord() {
  const std::scoped_lock lock(currentRecordMutex);
  return std::exchange(currentRecord, std::nullopt);
}

/// Deletes the record once the service has taken it, and answers false when the service has not. A record that
/// cannot be opened is passed over.
bool sendAndDelete(const CrashUploader& uploader, const fs::path& path) {
  const PackFile record = PackFile::open(path.c_str());
  if (!record.isOpen()) {
    return true;
  }
  if (!uploader.sendOnNewSocket(record)) {
    return false;
  }
  std::error_code ignored;
  fs::remove(path, ignored);
  return true;
}

std::set<fs::path> oldCrashReports(const std::string& folder) {
  const std::regex keptName(R"(crash\d+\.mpack)");
  std::set<fs::path> paths;
  std::error_code unreadable;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, unreadable)) {
    if (std::regex_match(entry.path().filename().string(), keptName)) {
      paths.insert(entry.path());
    }
  }
  return paths;
}

}  // namespace

bool installCrashHandlers(const std::string& folder) {
  if (folder.size() > RecordFolder::kMaxLength) {
    return false;
  }
  recordFolder = RecordFolder(folder);
  keepCurrentCrashReport();
  std::set_terminate(betaHandleExceptions);
  if (!signal_safe::ensureAlternateStack() || !signal_safe::prepareThreadParking()) {
    std::perror("sigaltstack");
  }
  std::ranges::for_each(kSignals, takeSignal);
  return true;
}

void uninstallCrashHandlers() {
  for (const int signal : kSignals) {
    std::signal(signal, SIG_DFL);
  }
}

void prepareUploadAndSendOldCrashReports(const std::string& folder, const CrashUploadAddress& address) {
  // Two at once would send each record twice.
  static std::mutex oneAtATime;
  const std::scoped_lock lock(oneAtATime);
  CrashUploader* uploader = CrashUploader::resolve(RecordFolder(folder), address).release();
  if (!uploader) {
    return;
  }
  delete crashUploader.exchange(uploader);
  // The last run's record is tried first, and when that fails it goes again with the older ones.
  if (const std::optional<fs::path> current = takeCurrentRecord()) {
    sendAndDelete(*uploader, *current);
  }
  for (const fs::path& path : oldCrashReports(folder)) {
    if (!sendAndDelete(*uploader, path)) {
      return;
    }
  }
}

}  // namespace velora::beta_testing
