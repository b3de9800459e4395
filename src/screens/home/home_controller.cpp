/*
 * Shows the runner's totals above the rows that start a run, open tag, take the tour or set a
 * challenge. refresh() reads the totals and brings labels, background, rows and tag banner up to
 * date; it runs on appearing, after a server sync and on an account change while shown. postRun_
 * decides what happens to the big distance: ShowSummary holds it back until the run summary has
 * been asked for, RollUp lets it spin to the new total, and Idle sets it at once. Notifications
 * are observed only between appearing and disappearing, and the refresh on appearing makes up for
 * those missed.
 */
#include "screens/home/home_controller.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/home/challenge_me_controller.h"
#include "screens/home/spinning_label.h"
#include "screens/home/startup_prompts.h"
#include "screens/home/tag_banner.h"
#include "screens/home/totals_strip.h"
#include "screens/home/tour_controller.h"
#include "screens/home/workout_type_controller.h"
#include "screens/home/workouts_controller.h"
#include "screens/routes.h"
#include "screens/settings/profile_settings_controller.h"
#include "screens/tag/games/tag_whos_invited_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/sync/session.h"
#include "services/sync/sync_notifications.h"
#include "services/tag/tag_trash_cache.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::UserDefaults;

constexpr QRectF kTitleFrame{12, 6, 296, 32};
constexpr QRectF kDistanceFrame{12, 35, 296, 112};
constexpr QRectF kDistanceSubtitleFrame{12, 144, 296, 18};
constexpr double kDistanceFontSize = 78;
// Relative to the figure's size: 0.36 of 78 makes the unit about 28 points high.
constexpr double kUnitScale = 0.36;
constexpr double kStripTop = 172;
constexpr double kTableTop = kStripTop + TotalsStrip::kHeight;

bool tagIsAvailable() {
  return model::FeatureSupressionFilter::sharedInstance().isAvailable();
}

}  // namespace

// The style is chosen once, at construction, whereas setupRows asks about tag again at each
// refresh.
HomeController::HomeController()
    : ArrayTableController(localized(u"Home"_s), tagIsAvailable() ? kVLTableStyleMedium : kVLTableStyleLarge) {}

void HomeController::viewDidLoad() {
  // Added before the base class sets up its views, so that the background lies behind the table,
  // whose own background is made clear below.
  background_ = view().add<ui::ImageView>({0, 0, theme::kScreenWidth, theme::kScreenHeight});
  background_->setObjectName(u"background"_s);
  ArrayTableController::viewDidLoad();
  // Only the top edge moves down; the table still reaches the bottom of the screen.
  tableView().setFrame(view().bounds().adjusted(0, kTableTop, 0, 0));
  tableView().setBackgroundColor(theme::kClear);
  // Has to come before setupTagBanner, which uses the title label and the banner made here.
  layOutTotals();
  // The first showing rolls the total up. A ShowSummary set before the view was loaded is kept, or
  // the summary would be lost.
  if (postRun_ == PostRun::Idle) {
    postRun_ = PostRun::RollUp;
  }
  setupTagBanner();
  // The window is still putting this screen in place, and can cover it only afterwards.
  laterCalls_.after(0, [this] { checkForUpdateOrFirstInstall(*this, loginDelegate_.get()); });
}

void HomeController::layOutTotals() {
  titleLabel_ = view().add<ui::Label>(kTitleFrame, QString(), theme::boldFont(theme::kTitleFontSize));
  titleLabel_->setObjectName(u"titleLabel"_s);
  titleLabel_->setAlignment(Qt::AlignCenter);
  titleLabel_->setShrinksToFit(theme::kCaptionFontSize);

  // Starts at zero, so the first roll-up has a figure to start from, and stays hidden until
  // updateLabels finds that there are runs.
  distanceLabel_ = view().add<SpinningLabel>(kDistanceFrame, model::roundedDistanceStringInCurrentUnits(0),
                                             theme::figureFont(kDistanceFontSize));
  distanceLabel_->setObjectName(u"distanceLabel"_s);
  distanceLabel_->setAlignment(Qt::AlignHCenter);
  distanceLabel_->setSuffixScale(kUnitScale);
  distanceLabel_->setReflection(true);
  distanceLabel_->hide();
  distanceSubtitleLabel_ =
      view().add<ui::Label>(kDistanceSubtitleFrame, QString(), theme::mediumFont(theme::kCaptionFontSize));
  distanceSubtitleLabel_->setObjectName(u"distanceSubtitleLabel"_s);
  distanceSubtitleLabel_->setAlignment(Qt::AlignCenter);

  totalsStrip_ = view().add<TotalsStrip>({0, kStripTop, theme::kScreenWidth, TotalsStrip::kHeight});
  tagBanner_ = view().add<TagBanner>({0, 0, theme::kScreenWidth, TagBanner::kHeight});
  tagBanner_->messages = [] { return tag::TagTrashCache::sharedInstance().messages(); };
  tagBanner_->refreshMessages = [] { tag::TagTrashCache::sharedInstance().update(); };
  tagBanner_->onOpenGame = [this](const GameRef& game) { push(std::make_shared<TagWhosInvitedController>(game)); };
  sync::VLSession::sessionWithDelegate(*this);
}

void HomeController::viewWillAppear(bool animated) {
  observations_.add(sync::kVLNotificationServerSyncDidComplete, [this] { serverSyncDidComplete(); });
  observations_.add(tag::kTrashCacheDidUpdate, [this] {
    updateTagGamesRow();
    setupTagBanner();
  });
  // The bar belongs to the whole stack, so it is hidden only when this screen is really on top,
  // and there may be no stack at all.
  if (ui::NavigationStack* stack = navigationStack(); stack && &stack->topScreen() == this) {
    stack->setNavigationBarHidden(true, animated);
  }
  refresh();
}

void HomeController::viewDidAppear(bool /*animated*/) {
  if (postRun_ == PostRun::ShowSummary) {
    // Both fields are set before the summary is asked for. Should it cover this screen at once,
    // viewWillDisappear can clear summaryComing_, and the next appearance finds RollUp and spins
    // the total. The page is not tracked on this pass.
    postRun_ = PostRun::RollUp;
    summaryComing_ = true;
    Routes::shared().homeControllerDidAppearPostRun();
    return;
  }
  analytics::trackPageName(u"home"_s);
  if (postRun_ == PostRun::RollUp) {
    rollUpDistance();
    postRun_ = PostRun::Idle;
  }
}

void HomeController::viewWillDisappear(bool animated) {
  summaryComing_ = false;
  observations_.removeAll();
  distanceLabel_->stopAnimation();
  tagBanner_->stopTrashTalk();
  // Only Home does without the bar.
  if (ui::NavigationStack* stack = navigationStack(); stack && &stack->topScreen() != this) {
    stack->setNavigationBarHidden(false, animated);
  }
}

void HomeController::accountChanged() {
  // One that is not shown refreshes as it appears.
  if (isViewLoaded() && isShowing()) {
    refresh();
  }
}

void HomeController::serverSyncDidComplete() {
  // The summary of the run just ended must still come; the total rolls up after it.
  if (postRun_ == PostRun::ShowSummary) {
    return;
  }
  // Set before refresh(), so that updateLabels leaves the old figure standing and rollUpDistance
  // can spin from it to the new one. It stays at RollUp, so the next appearance rolls up again.
  postRun_ = PostRun::RollUp;
  refresh();
  rollUpDistance();
}

void HomeController::refresh() {
  const bool hasRuns = model::Workout::count() > 0;
  // Must be read before updateLabels, which shows the totals from this field.
  totals_ = HomeTotals::current();
  updateLabels(hasRuns);
  background_->setImage(ui::Image::named(hasRuns ? u"background-320x480.png"_s : u"home_background_no_runs.png"_s));
  setupRows(hasRuns);
  checkForTrashTalk();
  // Comes after setupRows, because it fetches the count of open games and reloads the table, so
  // the Tag row gets its current title and badge.
  updateTagGamesRow();
}

void HomeController::updateLabels(bool hasRuns) {
  titleLabel_->setText(localized(hasRuns ? u"Give Every Run a Boost"_s : u"Welcome to Velora"_s));
  distanceLabel_->setVisible(hasRuns);
  distanceSubtitleLabel_->setVisible(hasRuns);
  // While a roll-up or a summary is pending the figure is left alone; setting it here would give
  // away the new total before the animation.
  if (postRun_ == PostRun::Idle) {
    updateDistanceLabel();
  }
  distanceLabel_->setSuffixText(model::currentDistanceUnitsAbbreviation());
  distanceSubtitleLabel_->setText(
      platform::stringWithFormat(localized(u"YOUR TOTAL %@"_s), model::currentDistanceUnitsString().toUpper()));
  // Repeated after the caption is set, since the name contains the caption and updateDistanceLabel
  // may have used the previous one, or not have run.
  nameDistance();
  totalsStrip_->showTotals(totals_);
}

void HomeController::updateDistanceLabel() {
  if (isViewLoaded() && postRun_ != PostRun::ShowSummary) {
    // The second argument is true only for a roll-up; rollUpDistance then starts the animation. In
    // the Idle state the text is simply replaced.
    distanceLabel_->setText(model::roundedDistanceStringInCurrentUnits(totals_.distance), postRun_ == PostRun::RollUp);
    nameDistance();
  }
}

void HomeController::nameDistance() {
  // The caption under the figure says what it is; a reader hears them as one, as it hears the other totals.
  distanceLabel_->setAccessibleName(distanceSubtitleLabel_->text() + u' ' + distanceLabel_->shownTexts().value(0));
  distanceSubtitleLabel_->setHiddenFromReader(true);
}

void HomeController::rollUpDistance() {
  updateDistanceLabel();
  distanceLabel_->startAnimation();
}

// A runner with runs and tag sees New Run, Tag and Challenge Me; one without either sees New Run
// and the Tour. Tag gets no drill-down class, as didSelect opens its game list through
// tagGameOpener_.
void HomeController::setupRows(bool hasRuns) {
  DDRows rows{DDRow::withValue(VLHomeRow::NewRun, ScreenClass::of<WorkoutTypeController>())};
  if (tagIsAvailable()) {
    rows.push_back(DDRow::withValue(VLHomeRow::Tag));
  }
  rows.push_back(hasRuns ? DDRow::withValue(VLHomeRow::ChallengeMe, ScreenClass::of<ChallengeMeController>())
                         : DDRow::withValue(VLHomeRow::Tour, ScreenClass::of<TourController>()));
  setRows(std::move(rows));
}

QString HomeController::stringForValue(const platform::Value& value) const {
  switch (static_cast<VLHomeRow>(value.toInt())) {
    case VLHomeRow::NewRun:
      return localized(u"Start a New Run"_s);
    case VLHomeRow::Tour:
      return localized(u"Take the Tour"_s);
    case VLHomeRow::ChallengeMe:
      return localized(u"Challenge Me"_s);
    case VLHomeRow::Tag:
      return titleOfTagRow(activeChallengeCount_);
  }
  return {};
}

QString HomeController::subtitleStringForValue(const platform::Value& value) const {
  if (value == VLHomeRow::Tour) {
    return model::stringForHomeActionType(model::HomeActionType::Tour);
  }
  // Challenge Me has a subtitle only while tag is unavailable.
  if (value == VLHomeRow::ChallengeMe && !tagIsAvailable()) {
    return model::stringForHomeActionType(model::HomeActionType::TakeOnLastRun);
  }
  return {};
}

ui::Image HomeController::imageForValue(const platform::Value& value) const {
  // In the order of the VLHomeRow values, not of the rows on screen: Tag has the last value but is
  // shown second.
  const QStringList icons{u"start_new_run_icon.png"_s, u"tour_icon_small.png"_s, u"do_more_home_icon.png"_s,
                          u"playTag_icon.png"_s};
  return ui::Image::named(icons.value(value.toInt()));
}

void HomeController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  if (row.value == VLHomeRow::Tag) {
    // The Tag row has no drill-down class, so its chevron is set here, along with the badge for
    // games not yet run.
    cell.setMark(RowMark::Chevron);
    displayActiveChallengesViewForCell(cell, activeChallengeCount_);
  }
}

void HomeController::didSelect(const DDRow& row) {
  if (row.value == VLHomeRow::Tour) {
    analytics::trackPageName(u"home>tour"_s);
    // The tour is presented over Home, whereas a new run is pushed onto the navigation stack.
    present(row.drillDownClass.make());
  } else if (row.value == VLHomeRow::NewRun) {
    pushNewRun(true);
  } else if (row.value == VLHomeRow::Tag) {
    tagGameOpener_.openGameList();
  } else {
    ArrayTableController::didSelect(row);
  }
}

void HomeController::pushNewRun(bool animated) {
  // Until the profile has appeared once, a new run leads to the profile screen in its initial mode
  // instead of the workout types. This screen must be in a navigation stack.
  if (UserDefaults::standard().boolean(model::kUDUserProfileAppeared)) {
    navigationStack()->push(std::make_shared<WorkoutTypeController>(), animated);
    return;
  }
  const auto profile = std::make_shared<ProfileSettingsController>();
  profile->setInitialMode(true);
  navigationStack()->push(profile, animated);
}

void HomeController::challengeMeFromReminder() {
  // Replaces the whole stack, so that going back from the workout list leads to Challenge Me and
  // then Home, wherever the runner was before. shared_from_this() requires that a shared_ptr
  // already owns this screen.
  navigationStack()->setScreens(
      {shared_from_this(), std::make_shared<ChallengeMeController>(), std::make_shared<WorkoutsController>()}, true);
}

void HomeController::updateTagGamesRow() {
  // The count is stored before the reload, because the cells read it for the Tag row's title and
  // badge.
  activeChallengeCount_ = model::Challenge::numberOfActiveChallengesNotRun();
  reloadData();
}

void HomeController::setupTagBanner() {
  if (!isViewLoaded()) {
    return;
  }
  const bool isIt = tag::TagTrashCache::sharedInstance().shouldShowITBanner();
  tagBanner_->setTrashTalkBannerVisible(isIt);
  // The banner and the title share the top of the screen, so exactly one of them is visible.
  titleLabel_->setVisible(!isIt);
}

void HomeController::checkForTrashTalk() {
  if (!tagIsAvailable()) {
    return;
  }
  setupTagBanner();
  // The banner's visibility is settled whether or not the runner is signed in; its messages are
  // updated only with a login.
  if (sync::VLSession::session().loggedIn()) {
    tagBanner_->updateTrashTalk();
  }
}

}  // namespace velora::screens
