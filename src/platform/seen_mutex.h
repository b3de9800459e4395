#pragma once

#include <mutex>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace velora::platform {

/// A mutex whose hand-overs ThreadSanitizer sees. Qt is not built for it, and once the process has started a child it
/// loses the main thread's own locks (a read under one shows none held); its annotations, which are no interceptors, it
/// keeps.
class SeenMutex {
public:
  void lock() {
    mutex_.lock();
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(this);
#endif
  }

  void unlock() {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(this);
#endif
    mutex_.unlock();
  }

private:
  std::mutex mutex_;
};

}  // namespace velora::platform
