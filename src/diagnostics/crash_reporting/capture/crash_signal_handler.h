#pragma once

#include <array>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>

#include "diagnostics/crash_reporting/capture/crash_error.h"

namespace velora::crash_reporting {

/// Catches the fatal signals, calls back, passes each on to the handler that was there before, and lets it end the
/// process. There is one, for the rest of the process's life.
class CrashSignalHandler {
public:
  /// Both run inside the handler, and must be safe there.
  using Callback = std::function<void(const siginfo_t& signal, const ucontext_t& context)>;
  using DidComplete = void (*)();

  static CrashSignalHandler& sharedHandler();

  /// Gives the calling thread its alternate stack; other threads call `ensureAlternateStack`. Throws the second time.
  std::optional<CrashError> registerHandler(Callback callback);
  void registerDidComplete(DidComplete didComplete) { didComplete_ = didComplete; }

  /// With it off the next signal returns, and turns it on again.
  void setEnableReraise(bool enable) { reraise_ = enable; }

  /// Runs the callbacks through a signal of the calling thread, and returns with everything still armed.
  void raiseNonFatal();

private:
  static constexpr std::array kSignals = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP};

  CrashSignalHandler() = default;

  static void handle(int signal, siginfo_t* info, void* context);
  std::optional<CrashError> registerHandlerForSignal(std::size_t index);
  void report(const siginfo_t& info, void* context);
  void chain(int signal, siginfo_t* info, void* context);

  Callback callback_;
  std::atomic<DidComplete> didComplete_ = nullptr;
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::atomic<bool> hasChainedHandler_ = false;
  std::atomic<bool> reraise_ = true;
  std::atomic<pid_t> nonFatalThread_ = 0;
};

}  // namespace velora::crash_reporting
