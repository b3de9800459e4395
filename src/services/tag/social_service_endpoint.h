#pragma once

#include "services/tag/game_service.h"

namespace velora::tag {

class VLSocialServiceEndpointDelegate : public virtual platform::Tracked {
public:
  virtual void socialServiceCallDidFinish() {}
  virtual void socialServiceCallDidError() {}
};

/// Asks the service where the social site is, and remembers the answer between launches.
class VLSocialServiceEndpoint : public platform::Shared<VLSocialServiceEndpoint> {
public:
  VLSocialServiceEndpoint();
  static VLSocialServiceEndpoint& sharedInstance() { return shared(); }

  void getEndpoint(VLSocialServiceEndpointDelegate& delegate);

  const QString& urlEndpoint() const { return urlEndpoint_; }
  /// Whether the service has answered since this object was made.
  bool hasEndpoint() const { return hasEndpoint_; }

private:
  void didEnd();

  platform::WeakRef<VLSocialServiceEndpointDelegate> delegate_;
  RequestPtr request_;
  QString urlEndpoint_;
  bool hasEndpoint_ = false;
};

}  // namespace velora::tag
