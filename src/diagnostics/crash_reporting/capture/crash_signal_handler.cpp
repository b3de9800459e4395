#include "diagnostics/crash_reporting/capture/crash_signal_handler.h"

#include <cstring>

#include "diagnostics/signal_safe/signal_action.h"
#include "diagnostics/signal_safe/threads.h"

namespace velora::crash_reporting {
namespace {

CrashError signalError(const std::string& step, int signal) {
  const int error = errno;
  return {CrashError::Code::OperatingSystem, step + " for " + strsignal(signal) + " failed: " + std::strerror(error),
          error};
}

}  // namespace

CrashSignalHandler& CrashSignalHandler::sharedHandler() {
  // Never destroyed: a crash may come while the process is exiting.
  static auto* handler = new CrashSignalHandler;
  return *handler;
}

std::optional<CrashError> CrashSignalHandler::registerHandler(Callback callback) {
  if (callback_) {
    throw CrashCaptureException("Signal handler has already been registered");
  }
  callback_ = std::move(callback);
  if (!signal_safe::ensureAlternateStack() || !signal_safe::prepareThreadParking()) {
    return CrashError{CrashError::Code::OperatingSystem, "Could not initialize alternative signal stack", errno};
  }
  for (std::size_t index = 0; index < kSignals.size(); ++index) {
    if (auto error = registerHandlerForSignal(index)) {
      return error;
    }
  }
  return std::nullopt;
}

void CrashSignalHandler::raiseNonFatal() {
  nonFatalThread_ = signal_safe::currentThreadId();
  std::raise(SIGTRAP);
  nonFatalThread_ = 0;
}

std::optional<CrashError> CrashSignalHandler::registerHandlerForSignal(std::size_t index) {
  if (sigaction(kSignals[index], nullptr, &previous_[index]) != 0) {
    return signalError("Signal replacement", kSignals[index]);
  }
  if (signal_safe::namesAFunction(previous_[index])) {
    hasChainedHandler_ = true;
  }
  struct sigaction action {};
  action.sa_sigaction = handle;
  action.sa_flags = SA_ONSTACK | SA_SIGINFO;
  if (sigaction(kSignals[index], &action, nullptr) != 0) {
    return signalError("Signal registration", kSignals[index]);
  }
  return std::nullopt;
}

void CrashSignalHandler::handle(int signal, siginfo_t* info, void* context) {
  CrashSignalHandler& self = sharedHandler();
  if (signal == SIGTRAP && self.nonFatalThread_ == signal_safe::currentThreadId()) {
    self.report(*info, context);
    return;
  }
  // First, so that a fault in what follows ends the process instead of coming back here.
  if (self.reraise_ || self.hasChainedHandler_) {
    for (const int fatal : kSignals) {
      std::signal(fatal, SIG_DFL);
    }
  }
  self.report(*info, context);
  self.chain(signal, info, context);
  if (self.reraise_.exchange(true)) {
    std::raise(signal);
  }
}

void CrashSignalHandler::report(const siginfo_t& info, void* context) {
  const int savedErrno = errno;
  callback_(info, *static_cast<const ucontext_t*>(context));
  if (const DidComplete didComplete = didComplete_) {
    didComplete();
  }
  errno = savedErrno;
}

void CrashSignalHandler::chain(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = previous_[std::ranges::find(kSignals, signal) - kSignals.begin()];
  if (hasChainedHandler_.exchange(false)) {
    signal_safe::callSignalAction(previous, signal, info, context);
  }
}

}  // namespace velora::crash_reporting
