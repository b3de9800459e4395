/*
 * Builds a strip whose text, picture and button follow from three facts about a run: whether it is
 * synced, whether it has a challenge and whether it meets the minimum distance. setupTagBanner
 * derives the changing parts of the look from the run each time, and bannerButtonPressed tests the
 * same facts to choose between uploading, picking a game and showing who is invited. Sync
 * notifications lead back to setupTagBanner, which also unlocks the button that was disabled for
 * an upload.
 */
#include "screens/history/summary/summary_banner_view.h"

#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "model/settings/feature_supression_filter.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/history/summary/summary_links.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/run_synchronizer.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::stringWithFormat;

constexpr QRectF kImageFrame{12, 8, 38, 38};
constexpr QRectF kMainFrame{60, 17, 228, 20};
constexpr QRectF kSubFrame{60, 28, 228, 18};
constexpr QRectF kAccessoryFrame{292, 15, 20, 24};
/// Where the main label goes to make room for the one below it, and to hold two lines.
constexpr QRectF kRaisedMainFrame = kMainFrame.translated(0, -8);
// This gives x 60 to 308 and y 7 to 47, which reaches over the accessory at x 292. The two don't
// collide because setupTagBanner hides the accessory whenever it uses this frame.
constexpr QRectF kTwoLineMainFrame = kMainFrame.adjusted(0, -10, 20, 10);
constexpr double kMainFontSize = 15;
constexpr double kTwoLineFontSize = 11;
constexpr double kSmallestFontSize = 9;

QString bannerText(const model::Workout& run) {
  // Being unsynced comes first, so a run that is already in a game still asks for the upload
  // before anything is said about the game.
  if (!run.synced()) {
    return localized(u"NOT UPDATED!  Press Here to Sync"_s);
  }
  const auto game = run.challenge();
  if (!game) {
    return localized(u"Use this run for a game of Tag"_s);
  }
  const auto owner = game->getOwner();
  const QString ownerName = owner ? owner->bestDisplayName() : QString();
  if (run.meetsMinDistance()) {
    return stringWithFormat(localized(u"%@'s %@"_s), ownerName, game->textChallengeName());
  }
  return stringWithFormat(
      localized(u"This run didn't meet the minimum distance for %@'s Last to Run Game. Try Again"_s), ownerName);
}

}  // namespace

bool SummaryBannerView::appliesTo(const model::Workout& run) {
  if (!SummaryTagScreens::sharedOrNull() || !model::FeatureSupressionFilter::sharedInstance().isAvailable() ||
      !model::Person::currentUser()) {
    return false;
  }
  // A run in a game qualifies whatever its age. Otherwise it must be the very object that
  // lastWorkout returns, since addresses are compared, and only then are the valid challenges
  // looked up.
  return run.challenge() ||
         (model::Workout::lastWorkout().get() == &run && !model::Challenge::getValidChallengesForWorkout(run).empty());
}

SummaryBannerView::SummaryBannerView(std::shared_ptr<model::Workout> workout) : workout_(std::move(workout)) {
  setObjectName(u"bannerView"_s);
  setSize({theme::kScreenWidth, kHeight});
  setBackgroundColor(theme::kSurface);

  bannerButton_ = add<ui::Button>(bounds(), QString(), ui::ButtonStyle::Plain, [this] { bannerButtonPressed(); });
  bannerButton_->setObjectName(u"bannerButton"_s);
  bannerImageView_ = add<ui::ImageView>(kImageFrame);
  bannerImageView_->setObjectName(u"bannerImageView"_s);
  bannerMainLabel_ = add<ui::Label>(kMainFrame);
  bannerMainLabel_->setObjectName(u"bannerMainLabel"_s);
  bannerMainLabel_->setShrinksToFit(kSmallestFontSize);
  bannerSubLabel_ =
      add<ui::Label>(kSubFrame, localized(u"Updated"_s), theme::font(theme::kCaptionFontSize), theme::kSecondaryText);
  bannerSubLabel_->setObjectName(u"bannerSubLabel"_s);
  bannerAccesory_ = add<ui::ImageView>(kAccessoryFrame, ui::Image::named(u"gray-chevron"_s), ui::ContentMode::Center);
  bannerAccesory_->setObjectName(u"bannerAccesory"_s);
  // Needs all the child views above, since it uses their pointers without a test.
  setupTagBanner();

  // Also while the summary is covered: an upload that ended unheard would leave the banner locked.
  observations_.add(sync::kVLNotificationRunNeedsSync, [this] { setupTagBanner(); });
  observations_.add(sync::kVLNotificationSyncDidComplete, [this] { syncDidEnd(true); });
  observations_.add(sync::kVLNotificationSyncDidFail, [this] { syncDidEnd(false); });
}

void SummaryBannerView::setupTagBanner() {
  const bool inGame = workout_->synced() && workout_->challenge();
  const bool tooShort = inGame && !workout_->meetsMinDistance();
  // At most one of tooShort and counts is true. When both are false, because the run is unsynced
  // or in no game, the plain one-line layout is used.
  const bool counts = inGame && !tooShort;

  bannerMainLabel_->setText(bannerText(*workout_));
  bannerMainLabel_->setFrame(tooShort ? kTwoLineMainFrame : counts ? kRaisedMainFrame : kMainFrame);
  bannerMainLabel_->setNumberOfLines(tooShort ? 2 : 1);
  bannerMainLabel_->setFont(tooShort ? theme::font(kTwoLineFontSize) : theme::mediumFont(kMainFontSize));
  bannerSubLabel_->setVisible(counts);
  bannerImageView_->setImage(ui::Image::named(tooShort ? u"too_short_on_black_box"_s : u"playTag_icon.png"_s));
  bannerAccesory_->setVisible(!tooShort);
  bannerButton_->setEnabled(!tooShort);
  bannerButton_->setAccessibleName(bannerMainLabel_->text());
}

void SummaryBannerView::bannerButtonPressed() {
  if (!workout_->synced()) {
    bannerButton_->setEnabled(false);
    // Set before the upload starts, so that even one that ends at once is recognized in
    // syncDidEnd.
    syncingWithBanner_ = true;
    sync::RunSynchronizer::sharedSynchronizer().syncWorkout(workout_);
  } else if (!workout_->challenge()) {
    analytics::trackPageName(u"summary>tag>use_this_run"_s);
    // onOpen must have been assigned by now, as calling an empty std::function throws.
    onOpen(SummaryTagScreens::shared().makeTagPickGameController(workout_));
  } else if (workout_->meetsMinDistance()) {
    onOpen(SummaryTagScreens::shared().makeTagWhosInvitedController(workout_->challenge()));
  }
}

void SummaryBannerView::syncDidEnd(bool succeeded) {
  // Cleared on failure as well as success, so a later sync started elsewhere isn't taken for one
  // begun with this button.
  const bool startedHere = std::exchange(syncingWithBanner_, false);
  if (const auto game = workout_->challenge(); game && succeeded && startedHere) {
    game->fillDataFromWorkout();
  }
  // After a failure the run is still unsynced, so this enables the button again and the runner can
  // retry.
  setupTagBanner();
}

}  // namespace velora::screens
