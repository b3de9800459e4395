/*
 * Keeps a list of the living `PendingWork` objects, from which the two static questions are
 * answered.
 */
#include "platform/pending_work.h"

#include "platform/run_loop.h"

namespace velora::platform {
namespace {

std::vector<const PendingWork*> pending;

}  // namespace

PendingWork::PendingWork(Kind kind) : kind_(kind) {
  if (RunLoop* loop = RunLoop::sharedOrNull(); loop && kind == Kind::Outside) {
    loop->outsideWorkBegins();
  }
  // Stamped after the run loop was told, so time spent there does not count against the patience.
  progressed();
  pending.push_back(this);
}

PendingWork::~PendingWork() {
  std::erase(pending, this);
}

void PendingWork::progressed() {
  lastProgress_ = std::chrono::steady_clock::now();
}

bool PendingWork::anyOnClock() {
  return std::ranges::any_of(pending, [](const PendingWork* work) { return work->kind_ == Kind::OnClock; });
}

bool PendingWork::anyOutside(std::chrono::milliseconds patience) {
  return std::ranges::any_of(pending, [&](const PendingWork* work) {
    // Measured in real time: with a patience of 5 s, work silent for 5 s or more no longer counts.
    return work->kind_ == Kind::Outside && std::chrono::steady_clock::now() - work->lastProgress_ < patience;
  });
}

}  // namespace velora::platform
