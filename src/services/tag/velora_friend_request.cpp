/*
 * Fetches the user's friends and copies each entry into the Person record with its id, then saves
 * the records once and tells the delegate. The delegate is held weakly, so both outcomes check
 * that it still exists.
 */
#include "services/tag/velora_friend_request.h"

#include "model/records/participant.h"
#include "platform/text.h"
#include "services/remote/remote_settings.h"

namespace velora::tag {

using platform::Value;

namespace {

void storeFriend(const Value& entry) {
  const auto person = model::Person::personForID(entry[u"id"_s].toText());
  if (!person) {
    return;
  }
  if (const Value& screenName = entry[u"displayName"_s]; !screenName.isNull()) {
    person->screenName = screenName.toText();
  }
  // A missing name still lets the two parts be joined; one that is present but empty leaves
  // displayName as it was. trimmed() removes the spare space when a part is empty, so "Ann" and ""
  // give "Ann".
  if (const Value& name = entry[u"name"_s]; name.isNull() || !name.toText().isEmpty()) {
    person->displayName = (entry[u"firstName"_s].toText() + u' ' + entry[u"lastName"_s].toText()).trimmed();
  }
  const Value& image = entry[u"imageUrl"_s];
  person->remoteAvatarPath =
      (image.isNull() ? remote::VLSettings::globalSettings().objectForKey(u"thumbnailUrl"_s) : image).toText();
  person->isFriend = true;
}

}  // namespace

void VeloraFriendRequest::sendRequest() {
  request_.emplace();
  request_->gotFriendsInfo = [this](const platform::Array& friends) { gotFriendsInfo(friends); };
  request_->getFriendsInfoFailedWithError = [this](const account::ServiceError&) {
    if (delegate_) {
      delegate_->friendListDidFail();
    }
  };
  request_->start();
}

void VeloraFriendRequest::gotFriendsInfo(const platform::Array& friends) {
  std::ranges::for_each(friends, storeFriend);
  model::Person::save();
  if (delegate_) {
    delegate_->gotFriendList();
  }
}

}  // namespace velora::tag
