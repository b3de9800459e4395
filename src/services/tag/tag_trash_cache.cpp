/*
 * Keeps the banner's comments and the last IT date in step with the service. `update` sends the
 * request; a useful reply that differs from the last one is read into the records, saved and
 * announced. User defaults hold only the comments' ids and the date, from which `load` finds the
 * stored messages again at the next launch.
 */
#include "services/tag/tag_trash_cache.h"

#include "model/format/date_text.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings_keys.h"
#include "platform/text.h"

namespace velora::tag {

using model::Challenge;
using model::Message;
using platform::Date;
using platform::UserDefaults;
using platform::Value;

namespace {

// The first day of the year 1.
constexpr Date kDistantPast = Date::since1970(-62'135'596'800);

/// Null for an entry that lacks one of its three ids.
model::Ref<Message> storeComment(const Value& entry) {
  const auto game = Challenge::getChallengeForID(entry[u"challengeId"_s].toText());
  const auto author = model::Person::personForID(entry[u"dpsId"_s].toText());
  // The message is asked for only when game and author are both known, so it can be linked to them
  // below.
  auto comment = game && author ? Message::getMessageFromJSON(entry) : nullptr;
  if (!comment) {
    return nullptr;
  }
  if (const Value& name = entry[u"screenName"_s]; !name.isNull()) {
    author->screenName = name.toText();
  }
  comment->challenge = game;
  comment->participant = model::Participant::getParticipantWithChallenge(game, author);
  return comment;
}

}  // namespace

TagTrashCache::TagTrashCache() {
  // `save` writes an array even when there are no comments, so its absence means that nothing has
  // been kept yet.
  if (UserDefaults::standard().value(model::kUDmessageIds).isArray()) {
    load();
  } else {
    clear();
  }
}

void TagTrashCache::update() {
  if (model::FeatureSupressionFilter::sharedInstance().isAvailable()) {
    trashTalkRequest_.sendRequest();
  }
}

void TagTrashCache::clear() {
  // Stops a reply under way from filling the cache again.
  trashTalkRequest_.cancel();
  messages_.clear();
  lastItDate_ = kDistantPast;
  // Without this, a reply equal to the last one would be taken as known and the cache would stay
  // empty.
  lastPayload_ = {};
  save();
}

QStringList TagTrashCache::messageIds() const {
  QStringList ids;
  for (const auto& comment : messages_) {
    ids.append(QString::number(comment->messageID()));
  }
  return ids;
}

void TagTrashCache::load() {
  lastItDate_ = UserDefaults::standard().date(model::kUDlastITDate).value_or(kDistantPast);
  const Value ids = UserDefaults::standard().value(model::kUDmessageIds);
  for (const Value& id : ids.toArray()) {
    // Ids whose message is no longer found are dropped.
    if (auto comment = Message::getMessageForID(id.toText())) {
      messages_.push_back(std::move(comment));
    }
  }
}

void TagTrashCache::save() const {
  const QStringList ids = messageIds();
  UserDefaults::standard().set(model::kUDmessageIds, platform::Array(ids.begin(), ids.end()));
  UserDefaults::standard().set(model::kUDlastITDate, lastItDate_);
}

void TagTrashCache::read(const Value& payload) {
  // The games come first, since they say who is IT.
  readPlayers(payload);
  readGames(payload[u"challengeList"_s]);
  readGames(payload[u"finishedChallengeList"_s]);

  const platform::Array& entries = payload[u"trashTalkList"_s].toArray();
  // An empty list keeps the old comments. A list with entries replaces them, even if it leaves
  // none because all are by IT players.
  if (!entries.empty()) {
    messages_.clear();
  }
  for (const Value& entry : entries) {
    if (auto comment = storeComment(entry); comment && !comment->participant()->itUser()) {
      messages_.push_back(std::move(comment));
    }
  }
  lastItDate_ = model::dateFromServerString(payload[u"lastItDate"_s].toText()).value_or(kDistantPast);
  // The records are saved before the ids that refer to them.
  Challenge::save();
  save();
}

void TagTrashCache::trashTalkRequestDidFinish(TrashTalkRequest& request) {
  // Must come before `cancel`, which destroys the request that holds the reply.
  const Value payload = payloadOf(*request.currentHTTPRequest());
  request.cancel();
  // Moving the date on after a useless reply would skip the games that it should have held.
  if (payload.isNull()) {
    return;
  }
  // Moves on after a repeated reply too, since that was received in full.
  UserDefaults::standard().set(model::kUDfinishedGamesSinceDate, Date::now());
  // Spares rewriting the records and a needless notification. The last payload lives only in
  // memory, so the first useful reply after a launch is read.
  if (payload != lastPayload_) {
    lastPayload_ = payload;
    read(payload);
    platform::NotificationCenter::defaultCenter().post(kTrashCacheDidUpdate);
  }
}

}  // namespace velora::tag
