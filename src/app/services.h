/*
 * Holds the shared services as plain members, so that one object decides when they start and end.
 * C++ builds them in the order of declaration and destroys them in reverse, which makes that order
 * part of the design. Moving a line can therefore hand a service something that is not built yet.
 * The class offers no accessors.
 */
#pragma once

#include "app/summary_tag_routes.h"
#include "model/settings/feature_supression_filter.h"
#include "net/http/http_client.h"
#include "screens/account/sync_prompts.h"
#include "screens/map/districts/vl_url_cache.h"
#include "screens/settings/voice_router.h"
#include "services/account/config.h"
#include "services/analytics/usage_tracker.h"
#include "services/facebook/facebook_connector.h"
#include "services/map_tiles/map_tile_store.h"
#include "services/remote/reachability.h"
#include "services/remote/remote_data_downloader.h"
#include "services/remote/remote_settings.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/session.h"
#include "services/tag/tag_services.h"
#include "services/twitter/twitter_engine.h"
#include "voice/localized_asset_manager.h"
#include "voice/voice_over_engine.h"

namespace velora::app {

/// Owns the application's shared services, each after those that it needs. Make it once the secrets are known.
class Services {
public:
  Services();

private:
  net::HTTPClient http_;
  remote::Reachability internetReach_ = remote::Reachability::reachabilityForInternetConnection();
  remote::RemoteDataDownloader downloader_;
  remote::VLSettings remoteSettings_;
  model::FeatureSupressionFilter features_;
  analytics::UsageTracker usageTracker_;
  map_tiles::MapTileStore mapTiles_;
  screens::VLURLCache urlCache_;

  voice::VoiceOverEngine voice_;
  voice::LocalizedAssetManager voiceAssets_;
  screens::VoiceRouter voiceRouter_;

  account::CCConfig accountConfig_;
  facebook::FacebookConnector facebook_;
  twitter::TwitterEngine twitter_;
  // The constructor's body reads it to choose the account profile and to set up usage tracking.
  sync::VLSession session_;
  /// Made once the account profile is set.
  std::optional<social_login::CCSocialLoginWrapper> socialLogin_;
  // Built while `socialLogin_` is still empty, as are the members below it, since that one is
  // filled only in the constructor's body.
  sync::RunSynchronizer synchronizer_;
  screens::SyncPrompts syncPrompts_;
  tag::TagServices tag_;
  SummaryTagRoutes summaryTagRoutes_;
};

}  // namespace velora::app
