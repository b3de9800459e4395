/*
 * Turns games into dictionaries for the replies. `rules` gives the part that the full game, the
 * listed game and the invitation share, and each of them adds its own keys or lists; `person` is
 * likewise the base of `member`. Screen names are looked up in the directory at each call, not
 * kept with the game. Greetings and comments are HTML-escaped on the way out.
 */
#include "tools/standin/tag_replies.h"

#include <set>

#include "platform/date_format.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;
using platform::Value;

namespace {

/// A mask, and a rotation within 31 bits.
qint64 scrambledRunID(qint64 id) {
  constexpr qint64 kLow31Bits = 0x7FFF'FFFF;
  constexpr int kRotation = 5;
  constexpr qint64 kMask = 0x6D41E7;
  // Ids that fit in 31 bits keep distinct results, since both steps can be undone; higher bits are
  // dropped. The shift can reach past bit 30, so the top five bits are brought round to the bottom
  // and the last mask cuts off the overflow. Id 1 becomes 0x6D41E6 under the mask and 0xDA83CC0,
  // or 229129408, after the rotation.
  const qint64 bits = (id ^ kMask) & kLow31Bits;
  return (bits << kRotation | bits >> (31 - kRotation)) & kLow31Bits;
}

QString listedName(const TagGame::Player& player) {
  return player.member != 0 ? QString::number(player.member) : player.email;
}

}  // namespace

QString TagReplies::dateText(double time, const QString& pattern) {
  // UTC and the C locale keep the text the same on each machine. The default pattern ends in a
  // literal Z, which is true only of UTC.
  return platform::DateFormat(pattern, platform::TimeZone::Utc, QLocale::c()).format(platform::Date::since1970(time));
}

Dictionary TagReplies::rules(const TagGame& game) const {
  Dictionary reply{{u"id"_s, QString::number(game.id)},
                   {u"definition"_s, game.type},
                   {u"message"_s, game.greeting.toHtmlEscaped()},
                   {u"blind"_s, game.isBlind ? "1" : "0"},
                   {u"tag_challenge_goal"_s, game.goalKilometers},
                   {u"startTime"_s, dateText(game.start)},
                   {u"endTime"_s, dateText(game.end)},
                   {u"owner"_s, QString::number(game.owner)},
                   {u"ownerScreenName"_s, members_.profile(game.owner)[u"screenName"_s]},
                   {u"challengeMessageCount"_s, game.comments.size()}};
  // The key is left out while nobody is "it", so a client never meets a member 0.
  if (game.it != 0) {
    reply[u"itUser"_s] = QString::number(game.it);
  }
  return reply;
}

Dictionary TagReplies::person(const TagGame::Player& player) const {
  // A guest without an account is 0 in the game but "-1" in the reply, and only the address tells
  // such guests apart.
  if (player.member == 0) {
    return {{u"id"_s, "-1"}, {u"email"_s, player.email}};
  }
  // An address is only repeated, never given away.
  return {{u"id"_s, QString::number(player.member)},
          {u"screenName"_s, members_.profile(player.member)[u"screenName"_s]},
          {u"email"_s, player.email}};
}

Dictionary TagReplies::member(const TagGame& game, const TagGame::Player& player) const {
  const Value& profile = members_.profile(player.member);
  Dictionary reply = person(player);
  reply[u"owner"_s] = player.member == game.owner ? "1" : "0";
  reply[u"gender"_s] = profile[u"gender"_s].toText().toLower();
  reply[u"status"_s] = player.run.isNull() ? 0 : 1;
  reply[u"rank"_s] = game.rankOf(player);
  reply[u"progress"_s] = game.progressOf(player);
  if (profile.contains(u"imageUrl"_s)) {
    reply[u"profileUrl"_s] = profile[u"imageUrl"_s];
  }
  if (!player.run.isNull()) {
    // The run's distance is divided by 1000, so 5000 is sent as 5.
    reply[u"distance"_s] = player.run[u"distance"_s].toDouble() / 1000;
    // This is the day in UTC, which near midnight can differ from the runner's own.
    reply[u"runDate"_s] = dateText(player.run[u"startTime"_s].toDouble(), u"yyyy-MM-dd"_s);
  }
  return reply;
}

Dictionary TagReplies::fullGame(const TagGame& game) const {
  Array members;
  for (const TagGame::Player& player : game.players) {
    members.emplace_back(member(game, player));
  }
  Dictionary reply = rules(game);
  // Guests without an account count too, as each has an entry in the list.
  reply[u"memberCount"_s] = members.size();
  reply[u"challengeMembers"_s] = members;
  reply[u"messages"_s] = comments(game);
  return reply;
}

Dictionary TagReplies::listedGame(const TagGame& game) const {
  Array names;
  std::ranges::transform(game.players, std::back_inserter(names), listedName);
  Dictionary reply = rules(game);
  reply[u"participants"_s] = names;
  // The key is present only if the reader has a run in this game.
  if (const TagGame::Player* own = game.player(reader_); own && !own->run.isNull()) {
    reply[u"userRunId"_s] = QString::number(scrambledRunID(own->run[u"id"_s].toInt64()));
  }
  return reply;
}

Dictionary TagReplies::invitation(const TagGame& game, const TagGame::Player& guest) const {
  Dictionary reply = rules(game);
  // The owner comes first, then this guest, by number or, before there is an account, by address.
  reply[u"participants"_s] = Array{QString::number(game.owner), listedName(guest)};
  return reply;
}

Array TagReplies::players(const std::vector<const TagGame*>& games) const {
  Array players;
  // The address is part of the key, so a member who was invited by address to one game and plays
  // without one in another is listed twice. Repeats of the same pair are dropped.
  std::set<std::pair<MemberID, QString>> seen;
  for (const TagGame* game : games) {
    for (const TagGame::Player& player : game->players) {
      if (player.member != 0 && seen.emplace(player.member, player.email).second) {
        players.emplace_back(person(player));
      }
    }
  }
  return players;
}

Array TagReplies::comments(const TagGame& game) const {
  Array comments;
  for (const TagGame::Comment& comment : game.comments) {
    comments.emplace_back(Dictionary{{u"id"_s, QString::number(comment.id)},
                                     {u"challengeId"_s, QString::number(game.id)},
                                     {u"dpsId"_s, QString::number(comment.author)},
                                     {u"screenName"_s, members_.profile(comment.author)[u"screenName"_s]},
                                     {u"message"_s, comment.text.toHtmlEscaped()},
                                     {u"createDate"_s, dateText(comment.time)}});
  }
  return comments;
}

}  // namespace velora::standin
