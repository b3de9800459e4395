#pragma once

#include <list>

#include "diagnostics/beta_testing/network/http_operation.h"
#include "platform/shared.h"

namespace velora::beta_testing {

/// Runs the library's requests, a few at a time and in the order given. Qt does their work on a thread of its own, and
/// each completion comes on the thread that queued the request. The library queues them all on the main thread, which
/// is also where `BetaSessionController::threadForFinishingNetworkCommands` points with either setting.
class BetaNetworkManager : public platform::Shared<BetaNetworkManager> {
public:
  using Completion = std::function<void(const BetaHTTPOperation&)>;

  static BetaNetworkManager& sharedNetworkManager() { return shared(); }

  /// `finished` is not called for an operation that was cancelled.
  void addEventOperation(std::shared_ptr<BetaHTTPOperation> operation, Completion finished);

  bool hasQueuedItems() const { return !queue_.empty(); }
  bool networkInUse() const { return hasQueuedItems(); }
  std::function<void(bool inUse)> onNetworkInUseChanged;

private:
  void startWaitingOperations();
  void tellIfNetworkInUseChanged(bool wasInUse) const;

  std::list<std::shared_ptr<BetaHTTPOperation>> queue_;
};

}  // namespace velora::beta_testing
