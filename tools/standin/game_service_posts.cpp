/*
 * Handles the Tag calls that change something: creating a game and commenting on one. Both parse
 * the XML body, refuse what does not fit before they change the archive, and look for an earlier
 * request with the same content, so that a client which sends one twice gets the first result
 * again. `createGame` takes the terms from `gameIn` and the players from `playersNamed`, and then
 * enters the run that the request may name.
 */
#include <QCryptographicHash>
#include <QRegularExpression>

#include "platform/date_format.h"
#include "platform/text.h"
#include "tools/standin/game_service.h"
#include "tools/standin/tag_replies.h"

namespace velora::standin {

using net::XmlElement;

namespace {

constexpr size_t kMostGuests = 25;
constexpr qsizetype kLongestComment = 255;
// The same words again within this time are a request sent twice.
constexpr double kRepeatWindowSec = 30;

bool isAddress(const QString& text) {
  static const QRegularExpression address(uR"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"_s);
  // An encoded comma means a list that was encoded once too often; an id and an address joined by
  // one would otherwise pass for a single address.
  return address.match(text).hasMatch() && !text.contains(u"%2c", Qt::CaseInsensitive);
}

bool isProfane(const QString& text) {
  static const QRegularExpression words(uR"(\b(damn|shit|fuck))"_s, QRegularExpression::CaseInsensitiveOption);
  return words.match(text).hasMatch();
}

/// All but the players. None unless the type, the start and the goal make sense.
std::optional<TagGame> gameIn(const XmlElement& document) {
  TagGame game;
  game.type = document.textOf(u"type"_s);
  game.greeting = document.textOf(u"greeting"_s);
  game.isBlind = document.textOf(u"isBlind"_s).toInt() != 0;
  game.goalKilometers = document.textOf(u"comparatorValue"_s).toDouble();
  const auto start = platform::DateFormat(u"yyyy-MM-dd'T'kk:mm:ss ZZZZ"_s, platform::TimeZone::Utc, QLocale::c())
                         .parse(document.textOf(u"startTime"_s));
  const QStringList types{TagGame::kDistance, TagGame::kTime, TagGame::kLastToRun};
  // `nan` is read as a number and is not below 0, so it takes the test for finite numbers to
  // refuse it. A goal of 0 is accepted.
  if (!start || !types.contains(game.type) || !std::isfinite(game.goalKilometers) || game.goalKilometers < 0) {
    return std::nullopt;
  }
  game.start = start->secondsSince1970();
  game.end = game.start + TagGame::kLengthSec;
  return game;
}

Response created(qint64 gameID) {
  XmlElement root{u"veloraService"_s};
  root.add(u"status"_s, u"success"_s).setAttribute(u"id"_s, QString::number(gameID));
  return {.contentType = "text/xml", .body = net::writeXml(root)};
}

Response echo(const TagGame::Comment& comment) {
  XmlElement element{u"challengeMessage"_s};
  element.setAttribute(u"id"_s, QString::number(comment.id));
  element.add(u"date"_s, TagReplies::dateText(comment.time, u"yyyy-MM-dd'T'kk:mm:ss'+00:00'"_s));
  element.add(u"message"_s, comment.text.toHtmlEscaped());
  element.add(u"dps"_s, QString::number(comment.author));
  return RunService::success({element});
}

}  // namespace

// Owner 7 with the list `7,9,9` gives two players, 7 and 9. One bad name empties the whole result,
// which `createGame` then refuses as fewer than two players.
std::vector<TagGame::Player> GameService::playersNamed(const QString& list, MemberID owner) const {
  std::vector<TagGame::Player> players{{.member = owner}};
  for (const QString& name : list.toLower().split(u',', Qt::SkipEmptyParts)) {
    TagGame::Player guest;
    if (isAddress(name)) {
      guest = {.member = members_.find(u"email"_s, name), .email = name};
    } else if (!members_.profile(name.toLongLong()).isNull()) {
      guest = {.member = name.toLongLong()};
    } else {
      return {};
    }
    // Members are compared by id, so an address and the id of its holder make one player; guests
    // without an account are compared by address.
    const auto same = std::ranges::find_if(players, [&](const TagGame::Player& other) {
      return guest.member != 0 ? other.member == guest.member : other.email == guest.email;
    });
    if (same == players.end()) {
      players.push_back(guest);
    } else if (same->email.isEmpty()) {
      same->email = guest.email;
    }
  }
  return players;
}

Response GameService::createGame(const Request& request, MemberID member) {
  const auto document = net::parseXml(request.body);
  auto game = document ? gameIn(*document) : std::nullopt;
  if (!game) {
    return refusal(400, u"invalid"_s);
  }
  game->owner = member;
  game->players = playersNamed(document->textOf(u"participants"_s), member);
  if (game->players.size() < 2 || game->players.size() > kMostGuests + 1) {
    return refusal(400, u"invalid"_s);
  }
  const platform::Value& run = runs_.run(document->textOf(u"runId"_s).toLongLong());
  // An unknown run has no owner, so it is refused in the same way as someone else's.
  if (document->find(u"runId"_s) && run[u"owner"_s].toInt64() != member) {
    return refusal(404, u"no_such_run"_s);
  }

  game->requestDigest = QString::fromLatin1(QCryptographicHash::hash(request.body, QCryptographicHash::Sha256).toHex());
  // The digest covers the whole body, so a single changed byte makes a new game. The owner is
  // compared as well, since two members may send the same body.
  const auto earlier = games_.gamesWhere(
      [&](const TagGame& other) { return other.owner == member && other.requestDigest == game->requestDigest; });
  if (!earlier.empty()) {
    return created(earlier.front()->id);
  }
  const qint64 id = games_.add(*game);
  if (!run.isNull()) {
    games_.enter(id, run);
  }
  return created(id);
}

Response GameService::addComment(const Request& request, MemberID member) {
  // A body that cannot be parsed becomes an empty element, which names no game and is refused
  // below.
  const XmlElement document = net::parseXml(request.body).value_or(XmlElement{});
  const TagGame* game = games_.game(document.textOf(u"challengeID"_s).toLongLong());
  const QString text = document.textOf(u"message"_s).trimmed();
  if (!game || !game->player(member)) {
    return refusal(200, u"error adding challenge message"_s);
  }
  if (text.isEmpty()) {
    return refusal(200, u"message is required"_s);
  }
  if (text.size() > kLongestComment) {
    return refusal(200, u"message exceeds 255 chars"_s);
  }
  if (isProfane(text)) {
    return refusal(200, u"message rejected-profanity"_s);
  }
  const double windowStart = platform::Date::now().secondsSince1970() - kRepeatWindowSec;
  for (const TagGame::Comment& comment : game->comments) {
    // A comment made at second 100 is a repeat at second 129, but at 130 the same words make a new
    // one.
    if (comment.author == member && comment.text == text && comment.time > windowStart) {
      return echo(comment);
    }
  }
  games_.addComment(game->id, member, text);
  // `game` was looked up before the comment was added, so this relies on the archive changing that
  // game in place.
  return echo(game->comments.back());
}

}  // namespace velora::standin
