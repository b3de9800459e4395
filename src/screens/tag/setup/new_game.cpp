/*
 * Carries the choices of the set-up steps from the stored settings to the game record and to
 * analytics. `fromSettings` reads the options once, so a setting changed later does not reach a
 * value already made. `makeChallenge` writes that value over the record kept under `kComposingID`,
 * and `trackedProps` describes the same value without touching the record.
 */
#include "screens/tag/setup/new_game.h"

#include "model/records/workout.h"
#include "model/settings/calculations.h"
#include "model/settings/settings_keys.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::screens {
namespace {

using model::Challenge;
using model::Person;
using model::VLTagMode;

constexpr int kBlindProp = 37;
constexpr int kNoteProp = 38;
constexpr int kPlayersProp = 39;
constexpr int kTypeProp = 40;

QString onOrOff(bool on) {
  return on ? u"on"_s : u"off"_s;
}

/// A record that had only an id or only an address is replaced once the service has named both.
Invitee currentRecordOf(const Invitee& person) {
  // A deleted record is looked up again by the key it was known by, the address or the user ID.
  if (!person->isDeleted()) {
    return person;
  }
  return person->isEmailSource() ? Person::personForEmail(person->email())
                                 : Person::personForID(QString::number(person->userID()));
}

}  // namespace

NewGame NewGame::fromSettings(Invitees people, const QString& note) {
  const auto& defaults = platform::UserDefaults::standard();
  const auto type = static_cast<VLTagMode>(defaults.integer(model::kUDTagGameMode));
  // Other types get 0, so a minimum left in the settings from a Last to Run game does not carry
  // over to them.
  const double minimum = type == VLTagMode::LastToRun ? defaults.real(model::kUDMinimumDistance) : 0;
  return {.type = type,
          .people = std::move(people),
          .note = note,
          .blind = defaults.integer(model::kUDBlindTagGame) == 1,
          .minimumMeters = model::distanceInMetersFromCurrentUnits(minimum)};
}

model::Ref<Challenge> NewGame::makeChallenge() const {
  const auto game = Challenge::getChallengeForID(QString::number(Challenge::kComposingID));
  game->created = platform::Date::now();
  game->typeOfChallenge = type;
  game->message = note;
  game->blind = blind;
  game->goal = minimumMeters;
  // The record is reused, so its former players have to go before the new ones are added.
  for (const auto& player : game->participants()) {
    player->deleteObject();
  }
  for (const Invitee& person : people) {
    game->addPeople({currentRecordOf(person)});
  }
  return game;
}

std::map<int, QString> NewGame::trackedProps() const {
  std::map<int, QString> props{{kNoteProp, onOrOff(!note.isEmpty())},
                               {kPlayersProp, u"%1_players"_s.arg(people.size())},
                               {kTypeProp, trackedNameOfGameType(type)}};
  // For Last to Run the key is absent rather than "off", even if `blind` is set.
  if (type != VLTagMode::LastToRun) {
    props[kBlindProp] = onOrOff(blind);
  }
  return props;
}

QString trackedNameOfGameType(VLTagMode type) {
  if (type == VLTagMode::Distance) {
    return u"type_distance"_s;
  }
  return type == VLTagMode::Time ? u"type_time"_s : u"type_last_to_run"_s;
}

}  // namespace velora::screens
