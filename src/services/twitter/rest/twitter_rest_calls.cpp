/*
 * Each call picks the HTTP method, path, parameters, request type and response type, and hands
 * them to `send`, which returns the new connection's ID. The response type decides how the reply
 * is read and which delegate method gets it, while the request type marks the parsed statuses,
 * users and messages with their source. Texts are checked and cut here, before `send` encodes
 * them. When a call returns an empty ID, the delegate hears nothing about it.
 */
#include "net/oauth/oauth_encoding.h"
#include "platform/text.h"
#include "services/twitter/rest/twitter_rest_client.h"

namespace velora::twitter {
namespace {

using platform::leftWholeCharacters;

constexpr int kMaxLocationLength = 30;

QString itemPath(const QString& folder, quint64 id) {
  return folder + u'/' + QString::number(id) + u".xml"_s;
}

/// The user's name stays one segment, whatever it holds.
QString listPath(const QString& folder, const QString& user) {
  // The extension comes last in both cases: `favorites` without a user gives `favorites.xml`, and
  // with the user `ann` it gives `favorites/ann.xml`.
  return (user.isEmpty() ? folder : folder + u'/' + net::URLEncodedString(user)) + u".xml"_s;
}

// Builds the map that `send` turns into a query in key order: a `sinceID` of 500 and a `count` of
// 20, with the rest at 0, become `count=20&since_id=500`. A default `Paging` gives an empty map,
// and so a URL without a question mark.
std::map<QString, QString> parametersFor(const Paging& paging) {
  std::map<QString, QString> parameters;
  // Generic because the ids are `quint64` while the page and the count are `int`. A negative page
  // or count is left out just like 0.
  const auto addIfSet = [&parameters](const QString& name, auto number) {
    if (number > 0) {
      parameters[name] = QString::number(number);
    }
  };
  addIfSet(u"since_id"_s, paging.sinceID);
  addIfSet(u"max_id"_s, paging.maximumID);
  addIfSet(u"page"_s, paging.page);
  addIfSet(u"count"_s, paging.count);
  return parameters;
}

}  // namespace

ConnectionID TwitterRestClient::getPublicTimeline() {
  return send(Method::Get, u"statuses/public_timeline.xml"_s, {}, RequestType::PublicTimeline, ResponseType::Statuses);
}

ConnectionID TwitterRestClient::getFollowedTimeline(const Paging& paging) {
  return send(Method::Get, u"statuses/friends_timeline.xml"_s, parametersFor(paging), RequestType::FollowedTimeline,
              ResponseType::Statuses);
}

ConnectionID TwitterRestClient::getUserTimelineFor(const QString& user, const Paging& paging) {
  // The request type keeps the two cases apart for the delegate, which finds it in each status
  // under `kSourceRequestType`.
  return send(Method::Get, listPath(u"statuses/user_timeline"_s, user), parametersFor(paging),
              user.isEmpty() ? RequestType::UserTimeline : RequestType::UserTimelineForUser, ResponseType::Statuses);
}

ConnectionID TwitterRestClient::getUpdate(quint64 updateID) {
  // A single status is read like a list, so it too reaches `statusesReceived` as an array.
  return send(Method::Get, itemPath(u"statuses/show"_s, updateID), {}, RequestType::UpdateGet, ResponseType::Status);
}

ConnectionID TwitterRestClient::sendUpdate(const QString& status, quint64 inReplyTo) {
  if (status.isEmpty()) {
    return {};
  }
  // The cut is made before encoding, so a space that becomes `%20` still counts as one unit.
  Parameters parameters{{u"status"_s, leftWholeCharacters(status, kMaxTweetLength)}};
  if (inReplyTo != 0) {
    parameters[u"in_reply_to_status_id"_s] = QString::number(inReplyTo);
  }
  return send(Method::PostForm, u"statuses/update.xml"_s, parameters, RequestType::UpdateSend, ResponseType::Status);
}

ConnectionID TwitterRestClient::getReplies(const Paging& paging) {
  return send(Method::Get, u"statuses/replies.xml"_s, parametersFor(paging), RequestType::Replies,
              ResponseType::Statuses);
}

ConnectionID TwitterRestClient::deleteUpdate(quint64 updateID) {
  return send(Method::Post, itemPath(u"statuses/destroy"_s, updateID), {}, RequestType::UpdateDelete,
              ResponseType::Status);
}

ConnectionID TwitterRestClient::getFavoriteUpdatesFor(const QString& user, int page) {
  return send(Method::Get, listPath(u"favorites"_s, user), parametersFor({.page = page}),
              user.isEmpty() ? RequestType::Favorites : RequestType::FavoritesForUser, ResponseType::Statuses);
}

ConnectionID TwitterRestClient::markUpdate(quint64 updateID, bool asFavorite) {
  // The path and the request type hang on the same flag and must change together, or the parsed
  // status would name the wrong source.
  return send(Method::Post, itemPath(asFavorite ? u"favorites/create"_s : u"favorites/destroy"_s, updateID), {},
              asFavorite ? RequestType::FavoritesEnable : RequestType::FavoritesDisable, ResponseType::Status);
}

ConnectionID TwitterRestClient::getFeaturedUsers() {
  return send(Method::Get, u"statuses/featured.xml"_s, {}, RequestType::FeaturedUsers, ResponseType::Users);
}

ConnectionID TwitterRestClient::getRecentlyUpdatedFriendsFor(const QString& user, int page) {
  return send(Method::Get, listPath(u"statuses/friends"_s, user), parametersFor({.page = page}),
              user.isEmpty() ? RequestType::FriendUpdates : RequestType::FriendUpdatesForUser, ResponseType::Users);
}

ConnectionID TwitterRestClient::getFollowersIncludingCurrentStatus(bool including) {
  // `lite` goes out only when the statuses are not wanted; otherwise the parameter is left out,
  // not sent as `false`.
  return send(Method::Get, u"statuses/followers.xml"_s, including ? Parameters() : Parameters{{u"lite"_s, u"true"_s}},
              RequestType::FollowerUpdates, ResponseType::Users);
}

ConnectionID TwitterRestClient::getUserInformationForEmail(const QString& email) {
  if (email.isEmpty()) {
    return {};
  }
  return send(Method::Get, u"users/show.xml"_s, {{u"email"_s, email}}, RequestType::UserInformation,
              ResponseType::User);
}

ConnectionID TwitterRestClient::isUserReceivingUpdatesFor(const QString& user, const QString& other) {
  if (user.isEmpty() || other.isEmpty()) {
    return {};
  }
  return send(Method::Get, u"friendships/exists.xml"_s, {{u"user_a"_s, user}, {u"user_b"_s, other}},
              RequestType::UpdatesCheck, ResponseType::Miscellaneous);
}

// Shared by the calls that name one user in the path and whose reply is read as a user.
ConnectionID TwitterRestClient::sendAboutUser(Method method, const QString& folder, const QString& user,
                                              RequestType requestType) {
  // `listPath` drops the segment for an empty user, so without this check `block` would post to
  // `blocks/create.xml` and name nobody.
  if (user.isEmpty()) {
    return {};
  }
  return send(method, listPath(folder, user), {}, requestType, ResponseType::User);
}

ConnectionID TwitterRestClient::getUserInformationFor(const QString& user) {
  return sendAboutUser(Method::Get, u"users/show"_s, user, RequestType::UserInformation);
}

ConnectionID TwitterRestClient::enableUpdatesFor(const QString& user) {
  return sendAboutUser(Method::Post, u"friendships/create"_s, user, RequestType::UpdatesEnable);
}

ConnectionID TwitterRestClient::disableUpdatesFor(const QString& user) {
  return sendAboutUser(Method::Post, u"friendships/destroy"_s, user, RequestType::UpdatesDisable);
}

ConnectionID TwitterRestClient::enableNotificationsFor(const QString& user) {
  return sendAboutUser(Method::Post, u"notifications/follow"_s, user, RequestType::NotificationsEnable);
}

ConnectionID TwitterRestClient::disableNotificationsFor(const QString& user) {
  return sendAboutUser(Method::Post, u"notifications/leave"_s, user, RequestType::NotificationsDisable);
}

ConnectionID TwitterRestClient::block(const QString& user) {
  return sendAboutUser(Method::Post, u"blocks/create"_s, user, RequestType::BlockEnable);
}

ConnectionID TwitterRestClient::unblock(const QString& user) {
  return sendAboutUser(Method::Post, u"blocks/destroy"_s, user, RequestType::BlockDisable);
}

ConnectionID TwitterRestClient::getDirectMessages(const Paging& paging) {
  return send(Method::Get, u"direct_messages.xml"_s, parametersFor(paging), RequestType::DirectMessages,
              ResponseType::DirectMessages);
}

ConnectionID TwitterRestClient::getSentDirectMessages(const Paging& paging) {
  return send(Method::Get, u"direct_messages/sent.xml"_s, parametersFor(paging), RequestType::DirectMessagesSent,
              ResponseType::DirectMessages);
}

ConnectionID TwitterRestClient::sendDirectMessage(const QString& message, const QString& user) {
  if (message.isEmpty() || user.isEmpty()) {
    return {};
  }
  // Both values are parameters, so `queryString` encodes the user's name here, not `listPath`.
  // Only the text is cut, since a shortened name could be another user's.
  return send(Method::PostForm, u"direct_messages/new.xml"_s,
              {{u"text"_s, leftWholeCharacters(message, kMaxTweetLength)}, {u"user"_s, user}},
              RequestType::DirectMessageSend, ResponseType::DirectMessage);
}

ConnectionID TwitterRestClient::deleteDirectMessage(quint64 messageID) {
  return send(Method::Post, itemPath(u"direct_messages/destroy"_s, messageID), {}, RequestType::DirectMessageDelete,
              ResponseType::DirectMessage);
}

ConnectionID TwitterRestClient::checkUserCredentials() {
  // The reply is read as a user and comes to `userInfoReceived`; a status such as 401 ends in
  // `requestFailed` instead.
  return send(Method::Get, u"account/verify_credentials.xml"_s, {}, RequestType::Account, ResponseType::User);
}

ConnectionID TwitterRestClient::endUserSession() {
  // `Generic` has no reader, so the body is ignored and success shows only in `requestSucceeded`
  // and then `connectionFinished`.
  return send(Method::Get, u"account/end_session"_s, {}, RequestType::Account, ResponseType::Generic);
}

ConnectionID TwitterRestClient::setLocation(const QString& location) {
  if (location.isEmpty()) {
    return {};
  }
  return send(Method::PostForm, u"account/update_location.xml"_s,
              {{u"location"_s, leftWholeCharacters(location, kMaxLocationLength)}}, RequestType::AccountLocation,
              ResponseType::User);
}

ConnectionID TwitterRestClient::setNotificationsDeliveryMethod(const QString& method) {
  // Unlike an empty location, an empty method does not stop the call but is sent as `none`. With
  // `Post` the device stands in the URL alone, as `device=none`.
  return send(Method::Post, u"account/update_delivery_device.xml"_s,
              {{u"device"_s, method.isEmpty() ? u"none"_s : method}}, RequestType::AccountDelivery, ResponseType::User);
}

ConnectionID TwitterRestClient::getRateLimitStatus() {
  return send(Method::Get, u"account/rate_limit_status.xml"_s, {}, RequestType::AccountStatus,
              ResponseType::Miscellaneous);
}

ConnectionID TwitterRestClient::testService() {
  // `Account` is also the type of `checkUserCredentials`, `endUserSession` and
  // `getDowntimeSchedule`, so it does not tell these calls apart; the connection ID does.
  return send(Method::Get, u"help/test.xml"_s, {}, RequestType::Account, ResponseType::Miscellaneous);
}

ConnectionID TwitterRestClient::getDowntimeSchedule() {
  return send(Method::Get, u"help/downtime_schedule.xml"_s, {}, RequestType::Account, ResponseType::Miscellaneous);
}

}  // namespace velora::twitter
