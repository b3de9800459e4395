/*
 * Holds what the game requests have in common: building them, judging their replies, storing
 * players and games, and keeping detached exchanges alive. A reply goes through `payloadOf`, which
 * yields null for whatever is of no use, and `errorOf` then supplies the reason. Callers read
 * players before games and save afterwards.
 */
#include "services/tag/game_service.h"

#include <QUrl>

#include "net/json/json.h"
#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/sync/session.h"

namespace velora::tag {

using model::Challenge;
using platform::Value;

// Values are escaped but keys are not, so keys must be plain. An `id` of "a b" gives `?id=a%20b`,
// further pairs follow with `&`, and an empty query adds nothing.
RequestPtr makeRequest(const QString& path, const QList<std::pair<QString, QString>>& query, Access access) {
  QString url = account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath + path;
  QChar separator = u'?';
  for (const auto& [key, value] : query) {
    url += separator + key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    separator = u'&';
  }
  auto request = std::make_unique<net::HTTPRequest>(url);
  if (access == Access::Pin) {
    // The pin is the session's at this moment; a later change does not reach a request already
    // made.
    request->addRequestHeader("pin", sync::VLSession::session().pin().toUtf8());
    request->setCarriesCredentials();
  }
  return request;
}

RequestPtr makeSingleGameRequest(const QString& id) {
  return makeRequest(u"/velora/v2/services/tag/get_challenge_with_ID.jsp"_s, {{u"challengeId"_s, id}}, Access::Pin);
}

Value payloadOf(const net::HTTPRequest& request) {
  if (!request.succeeded()) {
    return {};
  }
  const Value payload = net::jsonValue(request.responseString().toUtf8())[u"veloraService"_s];
  // A reply without a status passes, since some callers test for it themselves; one whose status
  // contains "error" in lower case becomes null.
  return payload.isDictionary() && !payload[u"status"_s].toText().contains(u"error") ? payload : Value();
}

net::HTTPError errorOf(const net::HTTPRequest& request) {
  // Comes before the request's own error, so that an unset address is explained as such.
  if (platform::isUnsetServiceAddress(request.url())) {
    return {net::HTTPError::Code::ConnectionFailure, platform::unsetServiceAdvice()};
  }
  return request.error().value_or(net::HTTPError{
      net::HTTPError::Code::Refused,
      platform::localized(u"Your request could not go through.  Check your connection and try again."_s)});
}

bool hasNoService() {
  return platform::isUnsetServiceAddress(account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath);
}

// Only a readable number below 1 counts: "0" means missing, while an absent or garbled count does
// not. `finishedRetrievingInfo` deletes the game on this answer, so a failed exchange must not
// pass for it.
bool isMissingGame(const Value& payload) {
  bool isNumber = false;
  const double memberCount = payload[u"memberCount"_s].toText().toDouble(&isNumber);
  return isNumber && memberCount < 1;
}

void readPlayers(const Value& payload) {
  for (const Value& player : payload[u"players"_s].toArray()) {
    if (const auto person = model::Person::personForID(player[u"id"_s].toText())) {
      person->screenName = player[u"screenName"_s].toText();
      person->addEmailToPerson(player[u"email"_s].toText());
      person->reconcile();
    }
  }
}

model::Refs<Challenge> readGames(const Value& list, const QStringList& skippedIDs) {
  const QString memberID = sync::VLSession::session().upmId();
  model::Refs<Challenge> games;
  for (const Value& entry : list.toArray()) {
    if (skippedIDs.contains(entry[u"id"_s].toText())) {
      continue;
    }
    if (auto game = Challenge::getChallengeFromAbbreviatedJSON(entry, memberID)) {
      // Can turn the mark on but not off; an entry without it changes nothing here.
      if (entry[u"blind"_s].toBool()) {
        game->blind = true;
      }
      games.push_back(std::move(game));
    }
  }
  return games;
}

void GameConnection::send(RequestPtr request, net::HTTPRequest::Handler onEnd) {
  net::HTTPRequest& started = *request;
  // A list keeps `place` valid while other exchanges come and go.
  const auto place = requests_.insert(requests_.end(), std::move(request));
  started.onFinish = started.onFail = [this, place, onEnd = std::move(onEnd)](net::HTTPRequest& ended) {
    // Runs before the erasure, which destroys the request that `onEnd` reads.
    onEnd(ended);
    requests_.erase(place);
  };
  started.startAsynchronous();
}

}  // namespace velora::tag
