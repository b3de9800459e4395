#pragma once

#include <functional>

#include "services/facebook/client/facebook_request.h"

namespace velora::facebook {

class FacebookRequestHandle;

/// Told after the handle's callbacks.
class FacebookRequestHandleDelegate : public virtual platform::Tracked {
public:
  virtual void facebookRequestDidLoad(FacebookRequestHandle& /*handle*/, const platform::Value& /*result*/) {}
  virtual void facebookRequestDidFailWithError(FacebookRequestHandle& /*handle*/,
                                               const std::optional<FacebookError>& /*error*/) {}
};

/// One Graph request across its attempts. Nobody has to keep it:
///
///     connector.getFriendsForUser()->onSuccess(lifetime().guard(...)).onFailure(lifetime().guard(...));
class FacebookRequestHandle {
public:
  using Creator = std::function<std::shared_ptr<FacebookRequest>()>;
  using Success = std::function<void(const platform::Value& result)>;
  /// There is no error when the sign-in that the request waited for failed or was cancelled.
  using Failure = std::function<void(const std::optional<FacebookError>& error)>;

  explicit FacebookRequestHandle(Creator requestCreator) : requestCreator_(std::move(requestCreator)) {}

  // Each adds a callback, which runs after those added before.
  FacebookRequestHandle& onSuccess(Success callback);
  FacebookRequestHandle& onFailure(Failure callback);
  void setDelegate(FacebookRequestHandleDelegate* delegate) { delegate_ = delegate; }

  /// Nobody is told anything more. What has been sent is not stopped.
  void cancel();
  bool isCancelled() const { return !requestCreator_; }

  /// Of the latest attempt; null before the first.
  const std::shared_ptr<FacebookRequest>& request() const { return request_; }
  unsigned attemptCount() const { return attemptCount_; }

private:
  friend class FacebookConnector;

  void startRequest();
  void notifySuccessWithResult(const platform::Value& result);
  void notifyFailureWithError(const std::optional<FacebookError>& error);

  Creator requestCreator_;
  std::shared_ptr<FacebookRequest> request_;
  std::vector<Success> successCallbacks_;
  std::vector<Failure> failureCallbacks_;
  platform::WeakRef<FacebookRequestHandleDelegate> delegate_;
  unsigned attemptCount_ = 0;
};

using RequestHandle = std::shared_ptr<FacebookRequestHandle>;

}  // namespace velora::facebook
