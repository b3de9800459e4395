#pragma once

#include <functional>

#include "platform/tracked.h"
#include "platform/value.h"

namespace velora::twitter {

/// The social login service, which tweets for those who signed in to it through Twitter.
class SocialPublisher : public virtual platform::Tracked {
public:
  /// The "providers" of the signed-in user's information; empty when there is none.
  virtual QString providers() const = 0;
  /// `done` gets the data of the response, whatever the outcome.
  virtual void sendRequest(const QString& method, const platform::Dictionary& params,
                           std::function<void(const platform::Value& data)> done) = 0;
};

}  // namespace velora::twitter
