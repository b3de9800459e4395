// sources: model/records/*.cpp model/store/*.cpp model/format/*.cpp model/settings/*.cpp
// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp platform/*.cpp platform/simulation/virtual_run_loop.cpp
// sources: net/json/*.cpp net/xml/*.cpp net/http/*.cpp services/account/*.cpp services/tag/avatar_downloader.cpp
// sources: platform/network/*.cpp
// sources: services/tag/challenge_documents.cpp services/tag/challenge_request.cpp services/tag/game_service.cpp
// sources: services/tag/velora_friend_request.cpp services/tag/trash_talk_request.cpp
// sources: services/sync/*.cpp services/remote/*.cpp services/analytics/*.cpp
// packages: Qt6Gui sqlite3 libplist-2.0 libxml-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/tag_replies/*
// Its seeds alone reach 4999 edges, and three minutes from them under the sanitizers 5591.

#include "fuzz/core_in_memory.h"
#include "model/records/message.h"
#include "model/records/participant.h"
#include "model/records/run_database.h"
#include "net/json/json.h"
#include "services/remote/remote_data_downloader.h"
#include "services/remote/remote_settings.h"
#include "services/sync/session.h"
#include "services/tag/game_service.h"
#include "services/tag/velora_friend_request.h"
// Compiled here, so that the readers of a comment, which only a reply reaches, can be called.
#include "services/tag/challenge_operations.cpp"  // NOLINT(bugprone-suspicious-include)
#include "services/tag/tag_trash_cache.cpp"       // NOLINT(bugprone-suspicious-include)

using namespace velora;
using model::Challenge;

namespace {

struct Host : model::RecordsHost {
  QString storedMemberId() const override { return QStringLiteral("1001"); }
  platform::Value remoteSetting(const QString& key) const override {
    return key == QStringLiteral("defaultAvatarURL") ? platform::Value("http://pictures/default.png")
                                                     : platform::Value();
  }
};

/// What the application has made by the time a reply of the game service comes, in a folder in memory.
struct Application : fuzz::CoreInMemory {
  Host host;
  model::RunDatabase database{host};
  remote::RemoteDataDownloader downloader;
  remote::VLSettings settings;
  sync::VLSession session;
  tag::VeloraFriendRequestDelegate listener;
  tag::VeloraFriendRequest friends{listener};
};

/// The game that a comment is posted to, with the user in it.
model::Ref<Challenge> postedToGame() {
  const model::Ref<Challenge> game = Challenge::getChallengeForID(QStringLiteral("5000000002"));
  model::Participant::getParticipantWithChallenge(game, model::Person::personForID(QStringLiteral("1001")));
  return game;
}

/// Every player is somebody in a game, and there is one player for each person in each game.
void checkRecords() {
  std::set<std::pair<const Challenge*, const model::Person*>> seen;
  for (const auto& player : model::Participant::fetch()) {
    if (!player->person() || !player->challenge() ||
        !seen.emplace(player->challenge().get(), player->person().get()).second) {
      std::abort();
    }
  }
}

/// As the trash-talk cache reads the list of active games: its games, then its comments.
void readActiveGames(const platform::Value& payload) {
  tag::readPlayers(payload);
  tag::readGames(payload[QStringLiteral("challengeList")]);
  tag::readGames(payload[QStringLiteral("finishedChallengeList")]);
  for (const platform::Value& entry : payload[QStringLiteral("trashTalkList")].toArray()) {
    if (const auto comment = tag::storeComment(entry)) {
      comment->participant()->itUser();
    }
  }
}

/// What the lists and the scoreboard of the games show.
void showGames() {
  for (const auto& game : Challenge::fetch()) {
    game->textWhosIT();
    game->textChallengeDescription();
    game->endDate();
    game->isActive();
    game->getSortedMessages(true);
    for (const auto& player : game->alreadyRan()) {
      player->achievementString();
      player->progressForGameInProgress(true);
    }
    for (const auto& player : game->yetToRun()) {
      player->achievementString();
    }
  }
}

}  // namespace

/// A reply as the service sends it; the first byte picks which reader takes it: a game, a list of games with its
/// players, the list of active games with their comments, the friends of the account, or the echo of a posted
/// comment.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  static Application application;
  const QByteArray bytes(data + 1, static_cast<qsizetype>(size - 1));
  const platform::Value reply = net::jsonValue(bytes);
  switch (data[0] % 5) {
    case 0:
      if (const platform::Value& payload = reply[QStringLiteral("veloraService")]; !tag::isMissingGame(payload)) {
        Challenge::getChallengeFromJSON(payload);
      }
      break;
    case 1:
      tag::readPlayers(reply[QStringLiteral("veloraService")]);
      tag::readGames(reply[QStringLiteral("veloraService")][QStringLiteral("challengeList")],
                     Challenge::getAllFinishedChallengeIds());
      break;
    case 2:
      readActiveGames(reply[QStringLiteral("veloraService")]);
      break;
    case 3:
      application.friends.gotFriendsInfo(reply[QStringLiteral("serviceResponse")][QStringLiteral("body")]
                                              [QStringLiteral("PaginatedCollection")][QStringLiteral("returnObject")]
                                                  .toArray());
      break;
    case 4:
      if (const auto echo = net::parseXml(bytes)) {
        tag::storeEchoedComment(postedToGame(), *echo);
      }
      break;
  }
  checkRecords();
  showGames();
  if (!Challenge::save()) {
    std::abort();
  }
  model::deleteAllTagData();
  return 0;
}
