#pragma once

#include "services/social_login/social_context.h"

namespace velora::social_login {

/// Tells each outcome to those of the call's delegates, and the event delegate, whom it concerns.
struct SocialCallbacks {
  void onLoginCompleted(const SocialContext& call, const SocialResponse& response, const QString& provider) const;
  void onAddConnectionCompleted(const SocialContext& call, const SocialResponse& response) const;
  void onRemoveConnectionCompleted(const SocialContext& call, const SocialResponse& response) const;
  void onLogoutCompleted() const;
  static void onSendRequestCompleted(const SocialContext& call, const QString& method, const SocialResponse& response);

  static void onUILoaded(const SocialContext& call);
  /// A login or a connection has ended before there was a user to ask for.
  static void onUIFailed(const SocialContext& call, EventType event, const SocialResponse& response);
  static void onUIClosed(const SocialContext& call, bool canceled);

  platform::WeakRef<SocialEventDelegate> eventDelegate;
};

}  // namespace velora::social_login
