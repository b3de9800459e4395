/*
 * Works out how far a game has come for the current player and sorts its participants into titled
 * groups accordingly. The state is computed first and handed to the other functions, so that a
 * screen judges by one and the same state throughout. Players who have run are listed even without
 * a screen name; the others are then merely counted.
 */
#include "screens/tag/games/standings.h"

#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

using platform::localized;
using Players = model::Refs<model::Participant>;

// `players` is a copy, so erasing from it leaves the caller's list alone. The count is added to,
// and a group that would be empty is left out along with its title.
void addNamedPlayers(Standings& standings, const QString& title, Players players) {
  standings.unnamedCount += static_cast<int>(std::erase_if(
      players, [](const auto& player) { return !player->person() || player->person()->screenName().isEmpty(); }));
  if (!players.empty()) {
    standings.groups.push_back({title, std::move(players)});
  }
}

}  // namespace

// The end is tested first, so a player who has run in an ended game gets `Ended`, not `HasRun`.
GameState stateOfGame(const model::Challenge& game) {
  if (game.hasItUser() || game.hasEndedByDate()) {
    return GameState::Ended;
  }
  return game.currentUserHasRun() ? GameState::HasRun : GameState::NotRun;
}

bool hidesResults(const model::Challenge& game, GameState state) {
  return state == GameState::NotRun && (game.blind() || game.isLastToRunGame());
}

Standings Standings::of(const model::Challenge& game, GameState state) {
  Standings standings;
  // Everybody goes into one group, so the list does not give away who has already run, and
  // `trailing` stays null.
  if (hidesResults(game, state)) {
    addNamedPlayers(standings, localized(u"Who's Invited"_s), game.participants());
    return standings;
  }
  // Relies on `alreadyRan()` putting the losing player first. With three results, the first group
  // holds that player and a second one, without a title, the other two.
  if (const Players ran = game.alreadyRan(); !ran.empty()) {
    standings.trailing = ran.front();
    standings.groups.push_back(
        {localized(state == GameState::NotRun ? u"Already Ran"_s : u"Results"_s), {ran.front()}});
    if (ran.size() > 1) {
      standings.groups.push_back({{}, {ran.begin() + 1, ran.end()}});
    }
  }
  addNamedPlayers(standings, localized(state == GameState::Ended ? u"Who Didn't Run"_s : u"Waiting on Run"_s),
                  game.yetToRun());
  return standings;
}

QString Standings::othersText() const {
  if (unnamedCount == 0) {
    return {};
  }
  return unnamedCount == 1 ? localized(u"And 1 other."_s)
                           : platform::stringWithFormat(localized(u"And %d others."_s), unnamedCount);
}

}  // namespace velora::screens
