/*
 * Adds the Tag calls to `RunService` by registering their routes in the constructor. `handle`
 * first lets the games catch up and then leaves the request to the base class, which finds the
 * route. The game listings read `games_` and build JSON answers with `TagReplies`, while an
 * uploaded run reaches its game through the `onUpload` handler of the run archive.
 */
#include "tools/standin/game_service.h"

#include "net/json/json.h"
#include "platform/date_format.h"
#include "platform/text.h"
#include "tools/standin/tag_replies.h"

namespace velora::standin {

using net::XmlElement;
using platform::Array;
using platform::Dictionary;
using platform::Value;

namespace {

const QString kApp = u"/velora/v2/services/app/"_s;
const QString kTag = u"/velora/v2/services/tag/"_s;

// A client notes the time only when its reply has come, which may take this long.
constexpr double kSinceSlackSec = 60;

Response json(Dictionary payload, int status = 200) {
  payload[u"status"_s] = status == 200 ? "success" : "error";
  return {.status = status,
          .contentType = "application/json",
          .body = net::jsonRepresentation(Dictionary{{u"veloraService"_s, payload}})};
}

bool asksForAnother(const Request& request, MemberID member) {
  // A missing or unreadable id reads as 0, which counts as another member.
  return request.parameter(u"id"_s).toLongLong() != member;
}

/// The date has no mark of the half-day. Read as the morning, it is never later than what was meant.
double sinceTime(const QString& text) {
  // The hour follows directly after the ten characters of the date. There `12:15:00` becomes
  // `00:15:00`, and the slack takes it to 00:14:00 of that day, while `05:15:00` keeps its hour.
  // Unreadable text gives 0, the start of 1970, so that finished games are not held back.
  const QString morning = text.mid(10, 2) == u"12" ? text.left(10) + u"00"_s + text.mid(12) : text;
  const platform::DateFormat format(u"yyyy-MM-dd HH:mm:ss"_s, platform::TimeZone::Utc, QLocale::c());
  const auto date = format.parse(morning.left(10) + u' ' + morning.mid(10));
  return date ? date->secondsSince1970() - kSinceSlackSec : 0;
}

Response socialSite(const Request& request, MemberID /*member*/) {
  const QString host = QString::fromLatin1(request.header("Host"));
  // The address leads back to this server, under the host name that the client used.
  return RunService::success({{u"serviceURL"_s, u"http://%1/%2"_s.arg(host, request.service())}});
}

}  // namespace

GameService::GameService(MemberDirectory& members, RunArchive& runs, const QString& gamesPath)
    : RunService(members, runs), members_(members), runs_(runs), games_(gamesPath, members) {
  const auto route = [this](const QString& path, Access access, auto handler) {
    addRoute(path, access, std::bind_front(handler, this));
  };
  route(kTag + u"get_challenge_with_ID.jsp"_s, Access::Pin, &GameService::getGame);
  route(kTag + u"get_challenges.jsp"_s, Access::Pin, &GameService::getGames);
  route(kTag + u"get_active_challenges.jsp"_s, Access::Pin, &GameService::getActiveGames);
  route(kTag + u"get_invites_with_email.jsp"_s, Access::Open, &GameService::getInvitations);
  route(kApp + u"get_public_user_data_by_screenname.jsp"_s, Access::Open, &GameService::findMember);
  route(kApp + u"create_tag_challenge.jsp"_s, Access::Pin, &GameService::createGame);
  route(kApp + u"add_tag_message_xml.jsp"_s, Access::Pin, &GameService::addComment);
  addRoute(u"/services/yellowPageService.xml"_s, Access::Open, socialSite);
  // The handler holds a pointer to this service, so the archive must take no more uploads once the
  // service is gone.
  runs.onUpload = [this](const Value& run) { games_.enter(run[u"challengeId"_s].toInt64(), run); };
}

Response GameService::handle(const Request& request) {
  // Comes before the routing, so that no handler reads the games before they have caught up.
  games_.catchUp();
  return RunService::handle(request);
}

std::vector<const TagGame*> GameService::gamesOf(MemberID member) const {
  return games_.gamesWhere([member](const TagGame& game) { return game.player(member) != nullptr; });
}

Response GameService::getGame(const Request& request, MemberID member) {
  const TagGame* game = games_.game(request.parameter(u"challengeId"_s).toLongLong());
  // An unknown game and one that the member is not in get the same answer, a success with no
  // members.
  if (!game || !game->player(member)) {
    return json({{u"memberCount"_s, 0}});
  }
  return json(TagReplies(members_, member).fullGame(*game));
}

Response GameService::getGames(const Request& request, MemberID member) {
  if (asksForAnother(request, member)) {
    return json({}, 403);
  }
  const TagReplies replies(members_, member);
  const auto games = gamesOf(member);
  Array list;
  for (const TagGame* game : games) {
    list.emplace_back(replies.listedGame(*game));
  }
  return json({{u"challengeList"_s, list}, {u"players"_s, replies.players(games)}});
}

Response GameService::getActiveGames(const Request& request, MemberID member) {
  if (asksForAnother(request, member)) {
    return json({}, 403);
  }
  const auto games = gamesOf(member);
  const TagGame* lastLost = nullptr;
  for (const TagGame* game : games) {
    // The latest end wins, and of equal ends the game that comes later in the list.
    if (game->it == member && (!lastLost || game->end >= lastLost->end)) {
      lastLost = game;
    }
  }

  const TagReplies replies(members_, member);
  const double since = sinceTime(request.parameter(u"date"_s));
  Array active;
  Array finished;
  for (const TagGame* game : games) {
    // Running games always go in. A finished one needs an end at or after `since`, except
    // `lastLost`, which stays however old it is, because the reply gives its end and its comments
    // below.
    if (!game->isOver || game->end >= since || game == lastLost) {
      (game->isOver ? finished : active).emplace_back(replies.listedGame(*game));
    }
  }
  Dictionary reply{
      {u"challengeList"_s, active}, {u"finishedChallengeList"_s, finished}, {u"players"_s, replies.players(games)}};
  if (lastLost) {
    reply[u"lastItDate"_s] = TagReplies::dateText(lastLost->end);
    reply[u"trashTalkList"_s] = replies.comments(*lastLost);
  }
  return json(reply);
}

Response GameService::getInvitations(const Request& request, MemberID /*member*/) {
  const QString email = request.parameter(u"email"_s).toLower();
  const MemberID holder = email.isEmpty() ? 0 : members_.find(u"email"_s, email);
  Array list;
  for (const TagGame* game : games_.gamesWhere([](const TagGame& game) { return !game.isOver; })) {
    for (const TagGame::Player& player : game->players) {
      // A player with an account is matched by member, whatever address was invited. One without
      // is matched by address, which `playersNamed` has put in lower case, as is done with `email`
      // here. An address without an account gives holder 0, which matches no player who has one.
      const bool isMeant = player.member != 0 ? player.member == holder : player.email == email;
      if (isMeant && player.member != game->owner) {
        list.emplace_back(TagReplies(members_, 0).invitation(*game, player));
      }
    }
  }
  return json({{u"inviteList"_s, list}});
}

Response GameService::findMember(const Request& request, MemberID /*member*/) {
  const MemberID found = members_.find(u"screenName"_s, request.parameter(u"screenName"_s));
  if (found == 0) {
    // The HTTP status is 200 even so, and the client has to read the reason to learn that nobody
    // was found.
    return refusal(200, u"no_such_user"_s);
  }
  XmlElement user{u"user"_s};
  user.setAttribute(u"externalProfileID"_s, QString::number(found));
  return success({user});
}

}  // namespace velora::standin
