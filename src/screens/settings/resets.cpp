/*
 * Carries out the two resets offered in Settings. Both report a page name and go through
 * restartCalibration, but resetCalibration feeds it the stored profile while resetAll feeds it an
 * empty one. resetAll also clears stored data, signs out of the services and finally clears the
 * screens and badges that Routes looks after. Neither asks for confirmation; the caller does that
 * first.
 */
#include "screens/settings/resets.h"

#include "engine/activity_engine.h"
#include "engine/hub/calibrator.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "model/settings/app_defaults.h"
#include "model/settings/settings.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "screens/settings/music/music_table_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/facebook_connector.h"
#include "services/sync/session.h"
#include "services/twitter/twitter_engine.h"
#include "voice/localized_asset_manager.h"

namespace velora::screens {
namespace {

using platform::UserDefaults;

void restartCalibration(double heightCm, int weightGrams, model::VLGender gender) {
  // There may be no calibrator. The stored calibration ID is cleared either way.
  if (engine::Calibrator* calibrator = engine::ActivityEngine::getCalibrator()) {
    calibrator->setInitialCalibrationWithUserProfile(heightCm, weightGrams, 0, static_cast<engine::Gender>(gender));
  }
  model::setLastRunCalibrationID({});
}

}  // namespace

void resetCalibration() {
  analytics::trackPageName(u"settings>reset_calibration"_s);
  UserDefaults& defaults = UserDefaults::standard();
  restartCalibration(defaults.real(model::kUDHeight), defaults.integer(model::kUDWeight), model::currentGender());
  defaults.set(model::kUDCalibrationDriverControllerShown, false);
}

void resetAll() {
  analytics::trackPageName(u"settings>reset_all"_s);
  model::setAppDefaults();
  model::RunDatabase::host().clearTrashTalkCache();
  model::Workout::removeAllWorkouts();
  voice::LocalizedAssetManager::sharedLocalizedAssetManager().removeAllLocalizedAssets();
  sync::VLSession::session().logout();
  facebook::FacebookConnector::sharedInstance().logout();
  twitter::TwitterEngine::sharedEngine().disconnect();
  MusicTableController::saveBoostsongs(std::nullopt);
  // Zeros and NotSet stand for no profile.
  restartCalibration(0, 0, model::VLGender::NotSet);

  Routes& routes = Routes::shared();
  // Comes after the runs are deleted, so the stacks are cleared when their data is already gone.
  routes.clearHomeStack();
  routes.clearHistoryStack();
  routes.updateBadges();
  routes.deleteAllTagData();
}

}  // namespace velora::screens
