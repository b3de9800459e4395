/*
 * Reads memory that may not be mapped and writes whole buffers, by system calls that report a bad
 * address as an error. `readMemory` has the kernel copy from the process to itself, and turns to
 * `readThroughPipe` where that call is missing or forbidden. Both succeed only when the full size
 * was copied.
 */
#include "diagnostics/signal_safe/raw_io.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace velora::signal_safe {
namespace {

/// The kernel checks what it is asked to write.
bool readThroughPipe(std::uintptr_t address, void* destination, std::size_t size) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return false;
  }
  const auto whole = static_cast<long>(size);
  // An unreadable address fails the write, so the read is not reached. As the pipe does not block,
  // a size beyond its room comes up short and gives false instead of hanging.
  const bool copied = syscall(SYS_write, ends[1], address, size) == whole && read(ends[0], destination, size) == whole;
  close(ends[0]);
  close(ends[1]);
  return copied;
}

}  // namespace

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(written);
    } else if (written == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool readMemory(std::uintptr_t address, void* destination, std::size_t size) {
  const iovec to{destination, size};
  const iovec from{reinterpret_cast<void*>(address), size};
  const long copied = syscall(SYS_process_vm_readv, getpid(), &to, 1, &from, 1, 0);
  // Sandboxes forbid that call.
  if (copied < 0 && (errno == ENOSYS || errno == EPERM)) {
    return readThroughPipe(address, destination, size);
  }
  return copied == static_cast<long>(size);
}

const char* lastErrorText() {
  const char* text = strerrordesc_np(errno);
  return text ? text : "Unknown error";
}

}  // namespace velora::signal_safe
