/*
 * Runs each added callback at most once, in the order added, and then tells the delegate.
 */
#include "services/facebook/facebook_request_handle.h"

namespace velora::facebook {

FacebookRequestHandle& FacebookRequestHandle::onSuccess(Success callback) {
  successCallbacks_.push_back(std::move(callback));
  return *this;
}

FacebookRequestHandle& FacebookRequestHandle::onFailure(Failure callback) {
  failureCallbacks_.push_back(std::move(callback));
  return *this;
}

// Dropping the creator is what isCancelled looks at, and it also turns a later startRequest into a
// no-op.
void FacebookRequestHandle::cancel() {
  requestCreator_ = nullptr;
  successCallbacks_.clear();
  failureCallbacks_.clear();
  delegate_ = nullptr;
}

void FacebookRequestHandle::startRequest() {
  if (requestCreator_) {
    ++attemptCount_;
    request_ = requestCreator_();
  }
}

void FacebookRequestHandle::notifySuccessWithResult(const platform::Value& result) {
  // The list is emptied before the first call, so a callback may add another without disturbing
  // the loop; the new one waits for the next success.
  for (const Success& callback : std::exchange(successCallbacks_, {})) {
    callback(result);
  }
  if (delegate_) {
    delegate_->facebookRequestDidLoad(*this, result);
  }
}

void FacebookRequestHandle::notifyFailureWithError(const std::optional<FacebookError>& error) {
  for (const Failure& callback : std::exchange(failureCallbacks_, {})) {
    callback(error);
  }
  if (delegate_) {
    delegate_->facebookRequestDidFailWithError(*this, error);
  }
}

}  // namespace velora::facebook
