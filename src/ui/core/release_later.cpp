#include "ui/core/release_later.h"

#include "platform/run_loop.h"

namespace velora::ui {
namespace {

using Holder = std::shared_ptr<void>;

// The run loop owns the holders, so that nothing is left over when the process ends.
std::deque<std::weak_ptr<Holder>> pending;

}  // namespace

void releaseLater(std::shared_ptr<void> object) {
  while (!pending.empty() && pending.front().expired()) {
    pending.pop_front();
  }
  auto holder = std::make_shared<Holder>(std::move(object));
  pending.push_back(holder);
  platform::RunLoop::main().post([holder] { holder->reset(); });
}

void releasePendingNow() {
  while (!pending.empty()) {
    const auto holder = pending.front().lock();
    pending.pop_front();
    if (holder) {
      holder->reset();
    }
  }
}

}  // namespace velora::ui
