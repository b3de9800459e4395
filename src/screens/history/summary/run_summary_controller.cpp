/*
 * Shows one finished run as a header of stacked parts above a list of action rows. The rows come
 * from `facts_`, a snapshot that `reloadTable()` takes anew after logins, posts, shares and each
 * appearance; titles, images and subtitles are then read from it. Loading the view builds the
 * header, then the `SummarySequence`, which needs the header's figures, and then offers the run
 * for upload. The appearance methods pass the screen's state on to the sequence, and `route_`
 * supplies the map or the spinner on its row.
 */
#include "screens/history/summary/run_summary_controller.h"

#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/not_connected_alert.h"
#include "screens/common/web/web_view_controller.h"
#include "screens/history/summary/summary_actions.h"
#include "screens/history/summary/summary_banner_view.h"
#include "screens/history/summary/summary_medal_view.h"
#include "screens/history/summary/summary_sequence.h"
#include "screens/history/summary/summary_stats_view.h"
#include "screens/history/tagging/tag_controller.h"
#include "screens/map/map_view_controller.h"
#include "screens/share/cheers/cheers_view_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_synchronizer.h"
#include "ui/controls/spinner.h"
#include "ui/dialogs/action_sheet.h"

namespace velora::screens {
namespace {

using platform::localized;
using sync::RunSynchronizer;
using sync::VLSession;

constexpr double kBottomInset = 50;
constexpr QRectF kFirstTagIconFrame{10, 2, 50, 54};
// From the left edge of one icon to the next: 50 + 12 = 62, so the third icon starts at 10 + 2 *
// 62 = 134.
constexpr double kTagIconPitch = kFirstTagIconFrame.width() + 12;

VLRunSummaryRow rowOf(const platform::Value& value) {
  return static_cast<VLRunSummaryRow>(value.toInt());
}

void showSpinner(VLCellView& cell) {
  auto* spinner = new ui::Spinner(ui::SpinnerStyle::Gray);
  spinner->setObjectName(u"activityIndicator"_s);
  spinner->startAnimating();
  cell.setAccessoryView(spinner);
}

}  // namespace

// `workout_` is declared before `route_`, so it is already set when `route_` takes its share of
// the run. The parameter has been moved from by then.
RunSummaryController::RunSummaryController(std::shared_ptr<model::Workout> workout)
    : ArrayTableController(localized(u"Summary"_s), kVLTableStyleMedium),
      workout_(std::move(workout)),
      route_(workout_) {}

RunSummaryController::~RunSummaryController() = default;

std::shared_ptr<RunSummaryController> RunSummaryController::controllerWithWorkout(
    std::shared_ptr<model::Workout> workout) {
  return std::make_shared<RunSummaryController>(std::move(workout));
}

void RunSummaryController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  tableView().setContentInset({0, 0, 0, kBottomInset});
  setupHeader();
  // `setupHeader()` has to run first, because it creates the `stats_` that is dereferenced here.
  sequence_ = std::make_unique<SummarySequence>(*this, workout_, *stats_);
  sequence_->onPosted = [this] { reloadTable(); };
  VLSession::sessionWithDelegate(*this);
  sync();
}

// Stacks the parts from the top, with `bottom` as the height used so far. With both banner and
// medal, the figures start at `SummaryBannerView::kHeight + SummaryMedalView::kRoom`; with
// neither, at 0.
void RunSummaryController::setupHeader() {
  auto* header = new ui::View;
  double bottom = 0;
  const auto append = [&](ui::View* part, double height) {
    header->addSubview(part);
    part->setOrigin({0, bottom});
    bottom += height;
  };

  stats_ = new SummaryStatsView;
  if (SummaryBannerView::appliesTo(*workout_)) {
    auto* banner = new SummaryBannerView(workout_);
    banner->onOpen = [this](ui::ScreenPtr screen) { push(std::move(screen)); };
    append(banner, SummaryBannerView::kHeight);
  }
  if (workout_->challengeAccomplished()) {
    append(new SummaryMedalView(workout_->doMoreMode()), SummaryMedalView::kRoom);
    stats_->makeWayForMedal();
  }
  append(stats_, SummaryStatsView::kHeight);
  // Sized only after the last part, when `bottom` is the full height.
  header->setSize({ui::theme::kScreenWidth, bottom});
  tableView().setHeaderView(header);

  stats_->cheerButton().onTap = [this] { push(std::make_shared<CheersViewController>(workout_)); };
}

void RunSummaryController::viewWillAppear(bool /*animated*/) {
  stats_->showWorkout(*workout_);
  // Only reads the flag. `viewDidAppear` still needs it and is the one to clear it.
  sequence_->screenWillAppear(setupPostRun_);
  reloadTable();
}

void RunSummaryController::viewDidAppear(bool /*animated*/) {
  // Hands the flag over and clears it in one step, so coming back from the map or the tags does
  // not count as the end of a run again.
  sequence_->screenDidAppear(std::exchange(setupPostRun_, false));
  // Tried at each appearance, so a download that failed gets another chance when the runner
  // returns. `RunRoute` ignores the call if the route is there or on its way.
  downloadRoute();
  analytics::trackPageName(u"summary"_s);
}

void RunSummaryController::viewWillDisappear(bool /*animated*/) {
  sequence_->screenWillDisappear();
}

void RunSummaryController::reloadTable() {
  // Taken before the rows are set, since the looks of the new rows are read from `facts_`.
  facts_ = SummaryFacts::of(*workout_);
  DDRows rows;
  for (const VLRunSummaryRow row : summaryRows(facts_)) {
    rows.push_back(DDRow::withValue(row));
  }
  setRows(std::move(rows));
}

QString RunSummaryController::stringForValue(const platform::Value& value) const {
  return lookOfRow(rowOf(value), facts_).title;
}

ui::Image RunSummaryController::imageForRow(const DDRow& row) {
  return ui::Image::named(lookOfRow(rowOf(row.value), facts_).imageName);
}

void RunSummaryController::configureCell(VLCellView& cell, const DDRow& row) {
  // Comes first, because `showTagIcons` reads the cell's title before it clears it.
  ArrayTableController::configureCell(cell, row);
  cell.setMark(RowMark::Chevron);
  const VLRunSummaryRow kind = rowOf(row.value);
  if (kind == VLRunSummaryRow::TagRun) {
    showTagIcons(cell);
  } else if (kind == VLRunSummaryRow::Calibrate && workout_->calibrationDate.isSet()) {
    // The distance and its unit are joined without a space: "5" and "km" would give "Set to 5km".
    cell.subtitleLabel().setText(platform::stringWithFormat(localized(u"Set to %@%@"_s), summaryDistanceText(*workout_),
                                                            model::currentDistanceUnitsAbbreviation()));
  } else if (kind == VLRunSummaryRow::RouteMap && route_.isDownloading()) {
    showSpinner(cell);
  } else if (kind == VLRunSummaryRow::WebSite && !facts_.loggedIn) {
    cell.subtitleLabel().setText(localized(u"Set goals and challenge friends"_s));
  }
}

void RunSummaryController::showTagIcons(VLCellView& cell) const {
  // A run without tag icons keeps the row's ordinary title and image.
  const QStringList icons = currentWorkoutIcons(*workout_);
  if (icons.isEmpty()) {
    return;
  }
  // The title is saved as the accessible name before it is emptied, or a screen reader would have
  // only icons to go by.
  cell.setAccessibleName(cell.titleLabel().text());
  cell.titleLabel().setText({});
  cell.iconView().setImage({});
  QRectF frame = kFirstTagIconFrame;
  for (const QString& name : icons) {
    auto* icon = cell.contentView()->add<ui::ImageView>(frame, ui::Image::named(name), ui::ContentMode::AspectFit);
    icon->setObjectName(name);
    frame.translate(kTagIconPitch, 0);
  }
}

void RunSummaryController::didSelect(const DDRow& row) {
  switch (rowOf(row.value)) {
    case VLRunSummaryRow::RouteMap:
      showRoute();
      break;
    case VLRunSummaryRow::TagRun:
      push(std::make_shared<TagController>(workout_));
      analytics::trackPageName(u"summary>tag_run"_s);
      break;
    case VLRunSummaryRow::WebSite:
      openWebSite();
      break;
    case VLRunSummaryRow::Calibrate:
      calibrateRun(*this, workout_);
      break;
    case VLRunSummaryRow::Share:
      showShareSheet();
      break;
    case VLRunSummaryRow::TagGame:
      playTagWithRun(*this, workout_);
      break;
  }
}

void RunSummaryController::sync() {
  // Leaves a run that is already uploaded alone, so neither the alert nor the offer comes up again
  // for it.
  if (workout_->synced()) {
    return;
  }
  if (!remote::hasConnectivity()) {
    showOfflineUploadAlert();
  } else {
    RunSynchronizer::sharedSynchronizer().offerFinishedRun(workout_);
  }
}

void RunSummaryController::downloadRoute() {
  route_.downloadIfNeeded([this] { reloadData(); });
  // Redraws at once to bring up the spinner. If no download is under way, the rows stay as they
  // are.
  if (route_.isDownloading()) {
    reloadData();
  }
}

void RunSummaryController::showRoute() {
  // A run with no positions gives an empty list, which still opens the map. Only a route that is
  // not at hand yet leads to the download.
  if (std::optional<RoutePoints> points = route_.points()) {
    const auto map = std::make_shared<MapViewController>();
    map->pointsArray = std::move(*points);
    // Offered for a route recorded on this device, not for a downloaded one.
    map->shouldShowMaxMinPace = route_.isRecordedHere();
    present(map);
  } else {
    downloadRoute();
  }
}

void RunSummaryController::openWebSite() {
  if (!remote::hasConnectivity()) {
    // The connection is checked before the login, so being offline gives the same alert whether or
    // not the runner is signed in.
    showNotConnectedAlert();
  } else if (VLSession::session().loggedIn()) {
    present(std::make_shared<WebViewController>());
    analytics::trackPageName(u"summary>visit_velora"_s);
  } else {
    RunSynchronizer::sharedSynchronizer().loginToVovizazUrorero();
  }
}

void RunSummaryController::showShareSheet() {
  const QString facebook = localized(u"Post to Facebook"_s);
  const QString twitter = localized(u"Post to Twitter"_s);
  // A network that already has a post of this run is left out, so a button's number does not tell
  // which network it is: with Facebook posted, Twitter is button 0. The answer is therefore
  // matched by title.
  QStringList titles;
  if (!workout_->facebookEndOfRunID.isSet()) {
    titles << facebook;
  }
  if (!workout_->twitterEndOfRunID.isSet()) {
    titles << twitter;
  }
  ui::showActionSheet(
      {.otherTitles = titles, .cancelTitle = localized(u"Cancel"_s), .spokenName = localized(u"Share run"_s)},
      lifetime(), [=, this](int button) {
        // `value` returns a default string for an index outside the list instead of failing, and
        // that matches neither title.
        if (titles.value(button) == facebook) {
          sequence_->shareHandler().shareToFacebook();
        } else if (titles.value(button) == twitter) {
          sequence_->shareHandler().shareToTwitterManually(true);
        }
        reloadTable();
      });
}

}  // namespace velora::screens
