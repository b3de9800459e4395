#pragma once

#include <vector>

#include "services/facebook/facebook_friend.h"

namespace velora::platform {
class Value;
}

namespace velora::screens {

using FacebookFriends = std::vector<facebook::FacebookFriend>;

struct FriendSection {
  QString name;
  FacebookFriends friends;
};

FacebookFriends friendsFromReply(const platform::Value& reply);
/// By first letter, without its accent, and sorted as the user's locale sorts. Names without one come last, under "#".
std::vector<FriendSection> sectionsForFriends(FacebookFriends friends);
FacebookFriends friendsMatching(const FacebookFriends& friends, const QString& text);
/// "Ann and 2 other friends"; empty for nobody. A name that is followed by others is cut after `maxLength`.
QString shortDescriptionForFriends(const FacebookFriends& friends, qsizetype maxLength);

}  // namespace velora::screens
