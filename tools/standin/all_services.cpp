#include "platform/text.h"
#include "tools/standin/account_service.h"
#include "tools/standin/beta_service.h"
#include "tools/standin/crash_service.h"
#include "tools/standin/district_tile_service.h"
#include "tools/standin/facebook_api.h"
#include "tools/standin/facebook_pages.h"
#include "tools/standin/game_service.h"
#include "tools/standin/server.h"
#include "tools/standin/social_service.h"
#include "tools/standin/storage_service.h"
#include "tools/standin/tile_service.h"
#include "tools/standin/tracking_service.h"
#include "tools/standin/twitter_site.h"

namespace velora::standin {

void mountAllServices(Server& server) {
  server.mount<TrackingService>(u"analytics"_s, server.statePath(u"hits.log"_s));
  server.mount<StorageService>(u"storage"_s, server.statePath(u"storage"_s));
  auto& facebook = server.mount<FacebookPages>(u"facebook"_s, server.statePath(u"facebook"_s));
  // Both API names work on the network of the one FacebookPages service, so a change made through
  // either is seen by the other.
  server.mount<FacebookApi>(u"facebook-graph"_s, facebook.network());
  server.mount<FacebookApi>(u"facebook-api"_s, facebook.network());
  auto& twitter = server.mount<TwitterSite>(u"twitter"_s, server.statePath(u"twitter"_s));
  server.mount<TwitterApi>(u"twitter-api"_s, twitter.network());
  server.mount<TileService>(u"tiles"_s);
  server.mount<CrashService>(u"crash"_s, server.statePath(u"crashes"_s));
  server.mount<BetaService>(u"beta"_s, server.statePath(u"beta.plist"_s));
  auto& social = server.mount<SocialService>(u"social-identity"_s, server.statePath(u"social.plist"_s),
                                             facebook.network(), twitter.network());
  // The empty suffix gives "account" and "velora", the other "account-staging" and
  // "velora-staging". Each pair has its own members, runs and games, while the one social service
  // serves both.
  for (const QString& environment : {QString(), u"-staging"_s}) {
    const QString name = u"account"_s + environment;
    auto& accounts = server.mount<AccountService>(name, server.statePath(name));
    social.serve(accounts);
    server.mount<GameService>(u"velora"_s + environment, accounts.members(), accounts.runs(),
                              server.statePath(name + u"/games.plist"_s));
  }
  server.mount<DistrictTileService>(u"district-tiles"_s);
}

}  // namespace velora::standin
