#pragma once

#include "platform/tracked.h"
#include "services/account/user_requests.h"

namespace velora::tag {

class VeloraFriendRequestDelegate : public virtual platform::Tracked {
public:
  /// They are in `Person::friends`.
  virtual void gotFriendList() {}
  /// Only so that a sign of progress can be taken down; the stored friends stay.
  virtual void friendListDidFail() {}
};

/// Stores the user's friends. Starting again and destruction end it silently.
class VeloraFriendRequest {
public:
  explicit VeloraFriendRequest(VeloraFriendRequestDelegate& delegate) : delegate_(&delegate) {}

  void sendRequest();
  void gotFriendsInfo(const platform::Array& friends);

private:
  platform::WeakRef<VeloraFriendRequestDelegate> delegate_;
  std::optional<account::APIGetFriendsRequest> request_;
};

}  // namespace velora::tag
