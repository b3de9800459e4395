#include "diagnostics/beta_testing/network/run_loop_operation.h"

namespace velora::beta_testing {

void BetaRunLoopOperation::start() {
  if (state_ != State::Initialised) {
    return;
  }
  state_ = State::Executing;
  laterTurns_.after(0, [this] { isCancelled_ ? finishCancelled() : operationDidStart(); });
}

void BetaRunLoopOperation::cancel() {
  if (!std::exchange(isCancelled_, true) && state_ == State::Executing) {
    laterTurns_.after(0, [this] { finishCancelled(); });
  }
}

void BetaRunLoopOperation::finishWithError(std::optional<BetaOperationError> error) {
  if (state_ != State::Executing) {
    return;
  }
  error_ = error;
  operationWillFinish();
  state_ = State::Finished;
  // A copy, because it may destroy this operation.
  if (const auto finished = onFinished) {
    finished();
  }
}

void BetaRunLoopOperation::finishCancelled() {
  finishWithError({{BetaOperationError::kUserDomain, BetaOperationError::kCancelled}});
}

}  // namespace velora::beta_testing
