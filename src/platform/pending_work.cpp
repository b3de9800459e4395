#include "platform/pending_work.h"

namespace velora::platform {
namespace {

std::vector<const PendingWork*> pending;

}  // namespace

PendingWork::PendingWork(Kind kind) : kind_(kind) {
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
    return work->kind_ == Kind::Outside && std::chrono::steady_clock::now() - work->lastProgress_ < patience;
  });
}

}  // namespace velora::platform
