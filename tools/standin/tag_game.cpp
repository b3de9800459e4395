/*
 * Holds the rules of one tag game: which runs count, how players rank and who is "it" at the end.
 * A game is rebuilt with fromValue(), takes at most one run per player through enter(), is closed
 * by settle() and is stored again with toValue(). Once it is over, neither enter() nor settle()
 * changes it. Ranking and settling both compare scores, of which the higher is the better.
 */
#include "tools/standin/tag_game.h"

#include "platform/text.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;
using platform::Value;

// The keys must match those in toValue(); a field that is missing from either is lost when the
// game is stored and loaded.
TagGame TagGame::fromValue(const Value& stored) {
  TagGame game;
  game.id = stored[u"id"_s].toInt64();
  game.type = stored[u"type"_s].toText();
  game.greeting = stored[u"greeting"_s].toText();
  game.isBlind = stored[u"isBlind"_s].toBool();
  game.goalKilometers = stored[u"goalKilometers"_s].toDouble();
  game.start = stored[u"start"_s].toDouble();
  game.end = stored[u"end"_s].toDouble();
  game.isOver = stored[u"isOver"_s].toBool();
  game.owner = stored[u"owner"_s].toInt64();
  game.it = stored[u"it"_s].toInt64();
  game.requestDigest = stored[u"requestDigest"_s].toText();
  for (const Value& player : stored[u"players"_s].toArray()) {
    game.players.push_back({player[u"member"_s].toInt64(), player[u"email"_s].toText(), player[u"run"_s]});
  }
  for (const Value& comment : stored[u"comments"_s].toArray()) {
    game.comments.push_back({comment[u"id"_s].toInt64(), comment[u"author"_s].toInt64(), comment[u"text"_s].toText(),
                             comment[u"time"_s].toDouble()});
  }
  return game;
}

Value TagGame::toValue() const {
  Array storedPlayers;
  for (const Player& player : players) {
    Dictionary stored{{u"member"_s, player.member}, {u"email"_s, player.email}};
    // A player without a run is stored without the key. A null run is how the other methods tell
    // that someone has yet to run.
    if (!player.run.isNull()) {
      stored[u"run"_s] = player.run;
    }
    storedPlayers.emplace_back(std::move(stored));
  }
  Array storedComments;
  for (const Comment& comment : comments) {
    storedComments.emplace_back(Dictionary{
        {u"id"_s, comment.id}, {u"author"_s, comment.author}, {u"text"_s, comment.text}, {u"time"_s, comment.time}});
  }
  return Dictionary{{u"id"_s, id},
                    {u"type"_s, type},
                    {u"greeting"_s, greeting},
                    {u"isBlind"_s, isBlind},
                    {u"goalKilometers"_s, goalKilometers},
                    {u"start"_s, start},
                    {u"end"_s, end},
                    {u"isOver"_s, isOver},
                    {u"owner"_s, owner},
                    {u"it"_s, it},
                    {u"requestDigest"_s, requestDigest},
                    {u"players"_s, storedPlayers},
                    {u"comments"_s, storedComments}};
}

// The pointer leads into `players`, so it is good only until that list changes. Zero finds nobody,
// even if an entry has 0 as its member.
const TagGame::Player* TagGame::player(MemberID member) const {
  const auto found = std::ranges::find(players, member, &Player::member);
  return member != 0 && found != players.end() ? &*found : nullptr;
}

double TagGame::progressOf(const Player& player) const {
  if (type == kDistance) {
    // Kilometres from metres: 5000 gives 5.
    return player.run[u"distance"_s].toDouble() / 1000;
  }
  // For the last to run, it is the moment of finishing that counts, start plus duration; otherwise
  // the duration alone. Both are in whole milliseconds, so 61.5 seconds gives 61500.
  const double from = type == kLastToRun ? player.run[u"startTime"_s].toDouble() : 0;
  return std::round((from + player.run[u"duration"_s].toDouble()) * 1000);
}

int TagGame::rankOf(const Player& player) const {
  const auto isBetter = [&](const Player& other) { return !other.run.isNull() && scoreOf(other) > scoreOf(player); };
  // One more than the number of strictly better runs, so equals share a rank: scores of 9, 7, 7
  // and 3 rank 1, 2, 2 and 4. Zero means no run yet.
  return player.run.isNull() ? 0 : 1 + static_cast<int>(std::ranges::count_if(players, isBetter));
}

bool TagGame::enter(const Value& run) {
  const auto runner = std::ranges::find(players, run[u"owner"_s].toInt64(), &Player::member);
  // The run with the same id may come again and replaces the stored result; a second, different
  // run is refused.
  if (isOver || runner == players.end() || (!runner->run.isNull() && runner->run[u"id"_s] != run[u"id"_s])) {
    return false;
  }
  // This type alone asks that the run began no earlier than the game and covered the goal: 5
  // kilometres need a distance of 5000.
  if (type == kLastToRun &&
      (run[u"startTime"_s].toDouble() < start || run[u"distance"_s].toDouble() < goalKilometers * 1000)) {
    return false;
  }
  Dictionary result;
  // Only what the rules need is kept: the id to recognise a repeat, the rest for progress and for
  // breaking ties.
  for (const QString& key : {u"id"_s, u"startTime"_s, u"distance"_s, u"duration"_s}) {
    result[key] = run[key];
  }
  runner->run = std::move(result);
  return true;
}

// True only for the call that closes the game, so a caller can act on the ending once.
bool TagGame::settle(double now) {
  if (isOver) {
    return false;
  }
  std::vector<Player> runners = players;
  std::erase_if(runners, [](const Player& player) { return player.run.isNull(); });
  // Before its end a game closes only when every player has run.
  if (now < end && runners.size() < players.size()) {
    return false;
  }
  // Closed at 1000.4, a game due to end at 5000 gets 999 as its end, while one that ended at 990
  // keeps it.
  isOver = true;
  // Whoever hears that the game is over must find its end in the past.
  end = std::min(end, std::floor(now) - 1);
  // With fewer than two runs there is nothing to compare, and `it` stays who it was.
  if (runners.size() >= 2) {
    // Of two equal results the later run loses, since it had the other to beat.
    it = std::ranges::min(runners, {}, [this](const Player& player) {
           // The smallest pair loses: the lowest score, then the latest start. Of two equal runs
           // started at 100 and 200, -200 is less than -100, so the second runner is "it".
           return std::pair(scoreOf(player), -player.run[u"startTime"_s].toDouble());
         }).member;
  }
  return true;
}

}  // namespace velora::standin
