#pragma once

#include <optional>

#include "platform/value.h"
#include "services/twitter/twitter_error.h"

namespace velora::twitter {

enum class RequestType {
  PublicTimeline = 0,
  FollowedTimeline = 1,
  UserTimeline = 2,
  UserTimelineForUser = 3,
  UpdateGet = 4,
  UpdateSend = 5,
  UpdateDelete = 6,
  Replies = 7,
  FeaturedUsers = 8,
  FriendUpdates = 9,
  FriendUpdatesForUser = 10,
  FollowerUpdates = 11,
  UserInformation = 12,
  DirectMessages = 13,
  DirectMessagesSent = 14,
  DirectMessageSend = 15,
  DirectMessageDelete = 16,
  UpdatesEnable = 17,
  UpdatesDisable = 18,
  UpdatesCheck = 19,
  Account = 20,
  AccountLocation = 21,
  AccountDelivery = 22,
  AccountStatus = 23,
  Favorites = 24,
  FavoritesForUser = 25,
  FavoritesEnable = 26,
  FavoritesDisable = 27,
  NotificationsEnable = 28,
  NotificationsDisable = 29,
  BlockEnable = 30,
  BlockDisable = 31,
  Image = 32,
};

enum class ResponseType {
  Statuses = 0,
  Status = 1,
  Users = 2,
  User = 3,
  DirectMessages = 4,
  DirectMessage = 5,
  Generic = 6,
  Image = 7,
  Miscellaneous = 8,
};

/// What a reply's XML is read for.
enum class ReplyKind { Statuses, Users, Messages, Misc };

/// Under this key a parsed object has the `RequestType` that fetched it.
inline const QString kSourceRequestType = QStringLiteral("source_api_request_type");

struct ParsedReply {
  /// Dictionaries by element name; none after an error.
  platform::Array objects;
  std::optional<TwitterError> error = {};
};

}  // namespace velora::twitter
