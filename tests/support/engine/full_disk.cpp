/*
 * Imitates a full disk by lowering the process's file size limit for the life of an object, then
 * putting back the limit and the signal handler.
 */
#include "support/engine/full_disk.h"

#include <csignal>
#include <utility>

#include <sys/resource.h>

namespace velora::test {

namespace {

std::uint64_t exchangeFileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit changes; the hard one stays, so the old value can be restored without
  // privileges.
  const std::uint64_t previous = std::exchange(limit.rlim_cur, bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
  return previous;
}

}  // namespace

// By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
FullDisk::FullDisk(std::uint64_t largestFileBytes)
    : previousLimit_(exchangeFileSizeLimit(largestFileBytes)), previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {}

FullDisk::~FullDisk() {
  exchangeFileSizeLimit(previousLimit_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace velora::test
