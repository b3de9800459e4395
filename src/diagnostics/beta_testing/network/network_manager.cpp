#include "diagnostics/beta_testing/network/network_manager.h"

namespace velora::beta_testing {
namespace {

constexpr int kMaxConcurrentOperations = 4;

}  // namespace

void BetaNetworkManager::addEventOperation(std::shared_ptr<BetaHTTPOperation> operation, Completion finished) {
  const bool wasInUse = networkInUse();
  const auto entry = queue_.insert(queue_.end(), std::move(operation));
  (*entry)->onFinished = [this, entry, finished = std::move(finished)] {
    const std::shared_ptr<BetaHTTPOperation> done = std::move(*entry);
    queue_.erase(entry);
    startWaitingOperations();
    tellIfNetworkInUseChanged(true);
    if (!done->isCancelled()) {
      finished(*done);
    }
  };
  startWaitingOperations();
  tellIfNetworkInUseChanged(wasInUse);
}

void BetaNetworkManager::startWaitingOperations() {
  int room = kMaxConcurrentOperations;
  for (auto operation = queue_.begin(); operation != queue_.end() && room > 0; ++operation, --room) {
    (*operation)->start();
  }
}

void BetaNetworkManager::tellIfNetworkInUseChanged(bool wasInUse) const {
  if (networkInUse() != wasInUse && onNetworkInUseChanged) {
    onNetworkInUseChanged(networkInUse());
  }
}

}  // namespace velora::beta_testing
