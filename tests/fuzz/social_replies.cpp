// sources: model/records/*.cpp model/store/*.cpp model/format/*.cpp model/settings/*.cpp
// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp platform/*.cpp platform/simulation/virtual_run_loop.cpp
// sources: net/json/*.cpp net/xml/*.cpp net/http/*.cpp services/facebook/cheer_records.cpp
// sources: platform/network/*.cpp
// sources: services/facebook/client/addresses.cpp screens/share/composer/friend_lists.cpp
// packages: Qt6Gui sqlite3 libplist-2.0 libxml-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/social_replies/*
// Its seeds alone reach 3219 edges, and three minutes from them under the sanitizers 3647.

#include "fuzz/core_in_memory.h"
#include "model/records/run_database.h"
#include "model/records/social_cheer.h"
#include "net/json/json.h"
#include "screens/share/composer/friend_lists.h"
#include "services/facebook/cheer_records.h"

using namespace velora;

namespace {

/// What the application has made by the time a reply of the social network comes, in a folder in memory.
struct Application : fuzz::CoreInMemory {
  model::RecordsHost host;
  model::RunDatabase database{host};
};

}  // namespace

/// A reply as the social network sends it; the first byte picks which reader takes it: the likes or comments of a
/// run's post, read twice as the run's screen polls for them, or the friends to pick from.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  static Application application;
  const platform::Value reply = net::jsonValue(QByteArray(data + 1, static_cast<qsizetype>(size - 1)));
  if (data[0] % 2 == 0) {
    const auto run = model::Workout::create();
    run->date = platform::Date::since1970(1335862806.55);
    for (const auto& cheer : facebook::newSetFromFacebookJsonArray(reply[QStringLiteral("data")].toArray(), *run)) {
      run->socialCheers.add(cheer);
      facebook::sourceSpecificText(*cheer);
    }
    // What was stored once is not stored again.
    if (!facebook::newSetFromFacebookJsonArray(reply[QStringLiteral("data")].toArray(), *run).empty()) {
      std::abort();
    }
    model::Workout::removeAllWorkouts();
    model::SocialCheer::deleteAll();
  } else {
    const screens::FacebookFriends friends = screens::friendsFromReply(reply);
    for (const auto& section : screens::sectionsForFriends(friends)) {
      if (section.friends.empty()) {
        std::abort();
      }
    }
    // As the search field and the composer's line of invitees take them.
    const QString typed = friends.empty() ? QString() : friends.front().name.left(3);
    screens::shortDescriptionForFriends(screens::friendsMatching(friends, typed), 12);
  }
  return 0;
}
