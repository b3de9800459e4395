#pragma once

#include <optional>

#include "services/account/user_requests.h"

namespace velora::screens {

/// What a sign-in changes in the settings and in the member's record, and what a sign-out takes away again.
class SignInEffects {
public:
  /// `avatarDidChange` runs when the address of the member's picture has been stored.
  explicit SignInEffects(std::function<void()> avatarDidChange) : avatarDidChange_(std::move(avatarDidChange)) {}

  void apply(const platform::Value& user);
  void undo();

private:
  void storeAvatarURL(const QString& url) const;

  std::function<void()> avatarDidChange_;
  std::optional<account::APICheckMailRequest> checkMailRequest_;
};

}  // namespace velora::screens
