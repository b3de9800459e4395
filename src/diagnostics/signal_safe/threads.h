#pragma once

#include <array>
#include <optional>
#include <span>

#include <sys/types.h>
#include <ucontext.h>

namespace velora::signal_safe {

/// For setting up: reserves the real-time signal by which `ParkedThread` stops a thread.
bool prepareThreadParking();

/// For setting up: gives the calling thread a stack for its signal handlers, unless it has one. Without it, the thread
/// dies of a stack overflow unreported.
bool ensureAlternateStack();

pid_t currentThreadId();

/// Fills `room` with the ids of the process's threads, oldest first; none when they cannot be listed.
std::optional<std::span<pid_t>> listThreads(std::span<pid_t> room);

/// Holds another thread still for as long as it lives. There can be one at a time.
class ParkedThread {
public:
  explicit ParkedThread(pid_t thread);
  ~ParkedThread();
  ParkedThread(const ParkedThread&) = delete;
  ParkedThread& operator=(const ParkedThread&) = delete;

  /// Null when the thread has ended, or has not answered in time because it blocks signals.
  const ucontext_t* context() const { return context_; }

private:
  const ucontext_t* context_ = nullptr;
};

}  // namespace velora::signal_safe
