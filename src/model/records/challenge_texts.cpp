/*
 * Maps each type of game to its name at the service, its texts and its pictures. One table holds
 * it all, and the lookups differ only in the column they read. Names and rules are localized on
 * the way out, while service names and pictures are returned as they stand.
 */
#include "model/records/challenge.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {

namespace {

struct GameType {
  VLTagMode mode;
  const char* serviceName;
  const char* name;
  const char* rule;
  const char* image;
  const char* icon;
};

// A type without a row here counts as unknown in all the lookups. The name and the rule are also
// the keys for their translations, so changing them means changing those.
constexpr std::array kGameTypes{
    GameType{VLTagMode::Distance, "tagMostDistance", "Distance Game", "Whoever runs the shortest distance is IT.",
             "review_send_distance.png", "invite_send_distance"},
    GameType{VLTagMode::Time, "tagMostTime", "Time Game", "Whoever runs the shortest amount of time is IT.",
             "review_send_timer.png", "invite_timer"},
    GameType{VLTagMode::LastToRun, "tagLastToRun", "Last to Run",
             "The last person to run after the random start time is IT.", "review_send_last.png", "invite_the_last"},
};

/// Empty for an unknown type.
QString lookUp(VLTagMode mode, const char* GameType::*column) {
  const auto type = std::ranges::find(kGameTypes, mode, &GameType::mode);
  // Unary `*` binds tighter than `.*`, so this takes the row first and then the chosen column.
  return type == kGameTypes.end() ? QString() : QString::fromUtf8(*type.*column);
}

QString localizedOr(const QString& text, const QString& fallback = u"iunno which type of challenge"_s) {
  // The fallback is returned untranslated; a caller who wants it localized must pass it so.
  return text.isEmpty() ? fallback : platform::localized(text);
}

}  // namespace

VLTagMode Challenge::numberFromTextChallengeName(const QString& serviceName) {
  for (const GameType& type : kGameTypes) {
    // The match is exact, case included: "tagMostTime" gives Time, "tagmosttime" the unknown type.
    if (serviceName == QLatin1StringView(type.serviceName)) {
      return type.mode;
    }
  }
  return kUnknownTagMode;
}

QString Challenge::serviceNameForChallengeType(VLTagMode type) {
  return lookUp(type, &GameType::serviceName);
}

QString Challenge::textChallengeName(VLTagMode type) {
  return localizedOr(lookUp(type, &GameType::name));
}

QString Challenge::textChallengeDescription(VLTagMode type) {
  return localizedOr(lookUp(type, &GameType::rule));
}

QString Challenge::textChallengeDescription() const {
  return localizedOr(lookUp(typeOfChallenge(), &GameType::rule), platform::localized(u"Unknown Game"_s));
}

QString Challenge::imageForChallengeType(VLTagMode type) {
  return lookUp(type, &GameType::image);
}

QString Challenge::iconForChallengeType(VLTagMode type) {
  return lookUp(type, &GameType::icon);
}

QString Challenge::textWhosIT() const {
  const Ref<Participant> it = getItUser();
  if (!it || !it->person.isSet()) {
    return {};
  }
  if (it->isCurrentUser()) {
    return platform::localized(u"You're IT."_s);
  }
  // The name is put in after translation, so each language can place it where it belongs.
  return platform::stringWithFormat(platform::localized(u"%@ is IT."_s), it->person()->bestDisplayName());
}

}  // namespace velora::model
