#pragma once

#include "platform/tracked.h"
#include "platform/value.h"
#include "services/twitter/twitter_error.h"

class QImage;

namespace velora::twitter {

/// Names one request; empty when nothing was sent.
using ConnectionID = QString;

class TwitterRestEngineDelegate : public virtual platform::Tracked {
public:
  /// The reply has come. If it cannot be read, `requestFailed` still follows.
  virtual void requestSucceeded(const ConnectionID& /*id*/) {}
  virtual void requestFailed(const ConnectionID& id, const TwitterError& error) = 0;

  virtual void statusesReceived(const platform::Array& /*statuses*/, const ConnectionID& /*id*/) {}
  virtual void directMessagesReceived(const platform::Array& /*messages*/, const ConnectionID& /*id*/) {}
  virtual void userInfoReceived(const platform::Array& /*users*/, const ConnectionID& /*id*/) {}
  virtual void miscInfoReceived(const platform::Array& /*values*/, const ConnectionID& /*id*/) {}
  virtual void imageReceived(const QImage& /*image*/, const ConnectionID& /*id*/) {}
  /// The last word about a request, whatever its outcome.
  virtual void connectionFinished(const ConnectionID& /*id*/) {}

  // From the PIN engine alone.
  virtual void twitterOAuthConnectionFailedWithData(const TwitterError& /*error*/) {}
  virtual void storeCachedTwitterOAuthData(const QString& /*body*/, const QString& /*username*/) {}
};

}  // namespace velora::twitter
