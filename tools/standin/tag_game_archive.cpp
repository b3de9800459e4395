/*
 * Holds the games in a map that is loaded once and written back whole after each change. `game`
 * and `gamesWhere` show what is in memory, so a caller who needs the state as of now calls
 * `catchUp` first; `enter` does so itself. Games and comments draw their ids from one counter.
 */
#include "tools/standin/tag_game_archive.h"

#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Value;

namespace {

// Beyond 32 bits, so that a client which cuts an id short finds nothing.
constexpr qint64 kBeforeFirstID = 5'000'000'000;

double now() {
  return platform::Date::now().secondsSince1970();
}

}  // namespace

TagGameArchive::TagGameArchive(QString path, MemberDirectory& members) : path_(std::move(path)), members_(members) {
  const Value stored = platform::readPropertyList(path_);
  for (const Value& game : stored[u"games"_s].toArray()) {
    games_[game[u"id"_s].toInt64()] = TagGame::fromValue(game);
  }
  lastID_ = std::max(kBeforeFirstID, stored[u"lastID"_s].toInt64());
}

void TagGameArchive::catchUp() {
  bool hasChanged = false;
  for (auto& [id, game] : games_) {
    // `|=` runs both steps for each game, where `||` would skip them after the first change.
    // Admission comes first, so that `settle` sees the new member ids.
    hasChanged |= admitNewMembers(game);
    hasChanged |= game.settle(now());
  }
  if (hasChanged) {
    save();
  }
}

bool TagGameArchive::admitNewMembers(TagGame& game) const {
  bool hasAdmitted = false;
  for (TagGame::Player& player : game.players) {
    if (player.member == 0) {
      player.member = members_.find(u"email"_s, player.email);
      hasAdmitted |= player.member != 0;
    }
  }
  return hasAdmitted;
}

// The pointer stays good while games are added, since the nodes of a map do not move.
const TagGame* TagGameArchive::game(qint64 id) const {
  const auto found = games_.find(id);
  return found != games_.end() ? &found->second : nullptr;
}

std::vector<const TagGame*> TagGameArchive::gamesWhere(const std::function<bool(const TagGame&)>& isWanted) const {
  std::vector<const TagGame*> games;
  for (const auto& [id, game] : games_) {
    if (isWanted(game)) {
      games.push_back(&game);
    }
  }
  return games;
}

qint64 TagGameArchive::add(TagGame game) {
  game.id = ++lastID_;
  // The counter only grows, so the map's order is the order of creation. From its lowest start, a
  // game gets 5000000001, a comment on it 5000000002 and the next game 5000000003.
  games_[lastID_] = std::move(game);
  save();
  return lastID_;
}

qint64 TagGameArchive::addComment(qint64 gameID, MemberID author, const QString& text) {
  games_.at(gameID).comments.push_back({++lastID_, author, text, now()});
  save();
  return lastID_;
}

void TagGameArchive::enter(qint64 gameID, const Value& run) {
  // A game whose time is up has to end before the run is offered to it. Settling once more below
  // ends the game at once if this was the last run awaited.
  catchUp();
  const auto found = games_.find(gameID);
  if (found == games_.end() || !found->second.enter(run)) {
    return;
  }
  TagGame& game = found->second;
  game.settle(now());
  save();
  if (const MemberID runner = run[u"owner"_s].toInt64(); runner != game.owner) {
    members_.befriend(runner, game.owner);
  }
}

void TagGameArchive::save() const {
  platform::Array games;
  for (const auto& [id, game] : games_) {
    games.push_back(game.toValue());
  }
  if (!platform::writePropertyList(path_, platform::Dictionary{{u"games"_s, games}, {u"lastID"_s, lastID_}})) {
    throw std::runtime_error("the games cannot be written");
  }
}

}  // namespace velora::standin
