/*
 * Turns the comments and likes of a Facebook reply into stored SocialCheer records. Each item gets
 * a remote id, which is looked up among the stored cheers, so that reading the same reply again
 * adds nothing.
 */
#include "services/facebook/cheer_records.h"

#include "platform/date_format.h"
#include "platform/text.h"
#include "services/facebook/client/addresses.h"

namespace velora::facebook {

using model::CheerSource;
using model::CheerType;
using model::SocialCheer;
using platform::Value;

QString remoteIdOfCheer(const Value& item, const model::Workout& run) {
  const QString id = item[u"id"_s].toText();
  if (item.contains(u"message"_s)) {
    return id;
  }
  // A like carries only the person's id, so the run's date is added: person 42 gets "42_" and that
  // date. The fixed time zone and locale keep the key equal on every device; otherwise a stored
  // like would not be found again.
  const platform::DateFormat format(u"yyyy-MM-dd HH:mm:ss Z"_s, platform::TimeZone::Utc, QLocale::c());
  return id + u'_' + format.format(run.date());
}

bool cheerExistsWithRemoteId(const QString& remoteId, CheerSource source) {
  return SocialCheer::countWhere(
             [&](const SocialCheer& cheer) { return cheer.source == source && cheer.remoteID == remoteId; }) > 0;
}

model::Refs<SocialCheer> newSetFromFacebookJsonArray(const platform::Array& items, const model::Workout& run) {
  model::Refs<SocialCheer> cheers;
  for (const Value& item : items) {
    const QString remoteId = remoteIdOfCheer(item, run);
    if (!item.contains(u"id"_s) || cheerExistsWithRemoteId(remoteId, CheerSource::Facebook)) {
      continue;
    }
    const bool isComment = item.contains(u"from"_s);
    // A comment holds its sender under "from", while a like is itself the person, with name and id
    // at the top.
    const Value& sender = isComment ? item[u"from"_s] : item;
    const auto cheer = cheers.emplace_back(SocialCheer::create());
    cheer->remoteID = remoteId;
    cheer->source = CheerSource::Facebook;
    cheer->cheerType = isComment ? CheerType::Comment : CheerType::Like;
    cheer->name = sender[u"name"_s].toText();
    cheer->remoteAvatarPath = profilePictureAddress(sender[u"id"_s].toText());
    // The time of import, not the time at which the comment or like was made.
    cheer->date = platform::Date::now();
    if (isComment) {
      cheer->text = item[u"message"_s].toText();
    }
  }
  // One save covers the whole batch, and a reply without news causes none.
  if (!cheers.empty()) {
    SocialCheer::save();
  }
  return cheers;
}

QString sourceSpecificText(const SocialCheer& cheer) {
  if (cheer.cheerType() == CheerType::Like) {
    return platform::localized(u"liked this run"_s);
  }
  return cheer.cheerType() == CheerType::Comment ? cheer.text() : QString();
}

}  // namespace velora::facebook
