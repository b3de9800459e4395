/*
 * Lists the process's threads and stops one at a time so that its registers can be examined.
 * `ParkedThread` puts the target's id in `parkingThread` and signals it; `park`, running on the
 * target, stores its context and negates the id, then sleeps until the value changes. The
 * destructor's 0 lets it go. `prepareThreadParking` must have installed the handler first, since
 * an unhandled real-time signal ends the process.
 */
#include "diagnostics/signal_safe/threads.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velora::signal_safe {
namespace {

constexpr std::size_t kAlternateStackBytes = 0x10000;
constexpr timespec kPollInterval{0, 200'000};
// Half a second, which a runnable thread needs only on a machine under heavy load.
constexpr int kPollsBeforeGivingUp = 2500;

// The thread being asked, which negates its id to say that it has published its context.
std::atomic<pid_t> parkingThread = 0;
std::atomic<const ucontext_t*> parkedContext = nullptr;

int parkingSignal() {
  return SIGRTMAX - 2;
}

void park(int, siginfo_t*, void* context) {
  const int savedErrno = errno;
  const pid_t self = currentThreadId();
  // A signal that was blocked may come long after the asking has been given up.
  if (pid_t asked = self; parkingThread == self) {
    // Stored before the id is negated: whoever sees -4711 for thread 4711 may read the context at
    // once.
    parkedContext = static_cast<const ucontext_t*>(context);
    parkingThread.compare_exchange_strong(asked, -self);
  }
  while (parkingThread == -self) {
    nanosleep(&kPollInterval, nullptr);
  }
  errno = savedErrno;
}

class AlternateStack {
public:
  AlternateStack() {
    const stack_t stack{.ss_sp = bytes_.data(), .ss_flags = 0, .ss_size = bytes_.size()};
    isInstalled_ = sigaltstack(&stack, nullptr) == 0;
  }

  // Comes before `bytes_` is freed, since the kernel must let go of the buffer while it still
  // exists.
  ~AlternateStack() {
    const stack_t none{.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
    sigaltstack(&none, nullptr);
  }

  bool isInstalled() const { return isInstalled_; }

private:
  std::vector<char> bytes_ = std::vector<char>(kAlternateStackBytes);
  bool isInstalled_;
};

}  // namespace

bool prepareThreadParking() {
  struct sigaction action {};
  action.sa_sigaction = park;
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  return sigaction(parkingSignal(), &action, nullptr) == 0;
}

bool ensureAlternateStack() {
  if (stack_t present{}; sigaltstack(nullptr, &present) == 0 && !(present.ss_flags & SS_DISABLE)) {
    return true;
  }
  // Made on the first call in a thread that gets this far, and undone when that thread ends.
  thread_local const AlternateStack stack;
  return stack.isInstalled();
}

pid_t currentThreadId() {
  return static_cast<pid_t>(syscall(SYS_gettid));
}

std::optional<std::span<pid_t>> listThreads(std::span<pid_t> room) {
  const int folder = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return std::nullopt;
  }
  std::size_t count = 0;
  alignas(dirent64) char entries[1024];
  for (long size = 0; (size = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
    for (const char* entry = entries; entry < entries + size && count < room.size();) {
      const char* name = entry + offsetof(dirent64, d_name);
      // Drops "." and "..", which are no numbers: `count` stays, so the next id takes the same
      // place.
      if (std::from_chars(name, name + std::strlen(name), room[count]).ec == std::errc()) {
        ++count;
      }
      entry += reinterpret_cast<const dirent64*>(entry)->d_reclen;
    }
  }
  close(folder);
  return room.first(count);
}

ParkedThread::ParkedThread(pid_t thread) {
  parkingThread = thread;
  if (syscall(SYS_tgkill, getpid(), thread, parkingSignal()) != 0) {
    return;
  }
  for (int poll = 0; poll < kPollsBeforeGivingUp && parkingThread == thread; ++poll) {
    nanosleep(&kPollInterval, nullptr);
  }
  // Swapping the id for 0 withdraws the question, so a late signal finds nothing to answer. If the
  // swap fails, the thread has parked at the last moment and its context counts.
  if (pid_t unanswered = thread; !parkingThread.compare_exchange_strong(unanswered, 0)) {
    context_ = parkedContext;
  }
}

ParkedThread::~ParkedThread() {
  parkingThread = 0;
}

}  // namespace velora::signal_safe
