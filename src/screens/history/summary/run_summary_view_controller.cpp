/*
 * Shows a finished run as grouped rows under a header with its figures and, for an outdoor run, a
 * small map that opens the full one. The groups come from `groupedSummaryRows`, and `setupRows()`
 * builds them again after a successful post. The tags row has a cell of its own, which reports its
 * editing and height back to this controller. Notes typed there reach the run when editing ends,
 * and leaving the screen saves them and sends them on if the runner is signed in.
 */
#include "screens/history/summary/run_summary_view_controller.h"

#include <QPainterPath>

#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/history/summary/summary_actions.h"
#include "screens/history/summary/summary_links.h"
#include "screens/history/summary/summary_stats_view.h"
#include "screens/map/map_view_controller.h"
#include "screens/map/velora_map_view.h"
#include "services/facebook/run_posts.h"
#include "services/sync/run_synchronizer.h"
#include "services/twitter/run_tweets.h"
#include "services/twitter/twitter_engine.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using Row = GroupedSummaryRow;

constexpr double kBottomInset = 50;
constexpr double kRowHeight = 60;
constexpr double kConsentHeight = 15;
constexpr double kFooterHeight = 2;
constexpr double kConsentFontSize = 9;
// Scrolling to the tag cell relies on the tags being the first row of the first group.
constexpr ui::IndexPath kTagCellPath{0, 0};

constexpr QRectF kMapFrame{9, SummaryStatsView::kHeight, 302, 124};
constexpr double kMapCornerRadius = 7;
// Keeps the start and end markers whole where they lie at the route's edge.
constexpr QMarginsF kMapPadding{24, 32, 24, 14};

Row rowOf(const DDRow& row) {
  return static_cast<Row>(row.value.toInt());
}

}  // namespace

// `route_` is built from the member, not from the parameter, which is empty after the move. This
// needs `workout_` to stay declared first.
RunSummaryViewController::RunSummaryViewController(std::shared_ptr<model::Workout> workout)
    : ArrayTableController(localized(u"Summary"_s), kVLTableStyleMedium),
      workout_(std::move(workout)),
      route_(workout_) {}

void RunSummaryViewController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  tableView().setBackgroundColor(theme::kClear);
  tableView().setSeparatorColor(theme::kClear);
  tableView().setContentInset({0, 0, 0, kBottomInset});
  setupHeader();
  setupRows();
}

void RunSummaryViewController::setupHeader() {
  const bool outdoors = workout_->runMode == model::VLRunMode::Outdoors;
  auto* header = new ui::View;
  // An outdoor header ends at the map's lower edge, the height of the figures plus 124. Indoors
  // the figures alone set the height, and the map button is hidden.
  header->setSize({theme::kScreenWidth, outdoors ? kMapFrame.bottom() : SummaryStatsView::kHeight});
  auto* stats = header->add<SummaryStatsView>({0, 0, theme::kScreenWidth, SummaryStatsView::kHeight});
  stats->showWorkout(*workout_);
  stats->runTypeImageView().setVisible(!outdoors);
  stats->cheerButton().setTouchTransparent(true);

  mapButton_ = header->add<ui::Button>(kMapFrame, QString(), ui::ButtonStyle::Plain, [this] { mapButtonTapped(); });
  mapButton_->setObjectName(u"mapButton"_s);
  mapButton_->setAccessibleName(localized(u"Route Info"_s));
  mapButton_->setBackgroundColor(theme::kSurface);
  mapButton_->setVisible(outdoors);
  // Stays disabled until `showMiniMap()` has points, since a tap passes on whatever `pointsArray_`
  // holds.
  mapButton_->setEnabled(false);
  // A corner radius would round only the button's own ground, not the map on it.
  QPainterPath outline;
  outline.addRoundedRect(mapButton_->bounds(), kMapCornerRadius, kMapCornerRadius);
  mapButton_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
  tableView().setHeaderView(header);

  if (outdoors) {
    // Shows a route that is at hand straight away. In that case the next call does nothing, so a
    // second map is not laid over the first.
    showMiniMap();
    route_.downloadIfNeeded([this] { showMiniMap(); });
  }
}

void RunSummaryViewController::showMiniMap() {
  std::optional<RoutePoints> points = route_.points();
  // Also the way out after a failed download, whose callback leads here as well: the button stays
  // disabled and bare.
  if (!points) {
    return;
  }
  // Kept in a member because `mapButtonTapped()` gives the same points to the full map.
  pointsArray_ = std::move(*points);
  auto* map = mapButton_->add<VeloraMapView>(mapButton_->bounds());
  map->pointsArray = pointsArray_;
  map->edgePadding = kMapPadding;
  // Lets a tap through to the button that the map covers.
  map->setTouchTransparent(true);
  map->showMapOfType(RouteMapType::Distance, true, false);
  mapButton_->setEnabled(true);
}

void RunSummaryViewController::mapButtonTapped() {
  const auto map = std::make_shared<MapViewController>();
  map->pointsArray = pointsArray_;
  present(map);
}

void RunSummaryViewController::setupRows() {
  std::vector<DDSection> sections;
  for (const std::vector<Row>& group : groupedSummaryRows(SummaryFacts::of(*workout_))) {
    // The reference holds for this pass only. The next `emplace_back` may move the sections in
    // memory.
    DDRows& rows = sections.emplace_back().rows;
    for (const Row row : group) {
      rows.push_back(DDRow::withValue(row));
    }
  }
  setSections(std::move(sections));
}

// False for a path without a row, so the footer methods can ask for row 1 of a section that has
// only one.
bool RunSummaryViewController::isRow(ui::IndexPath path, Row row) const {
  const DDRow* found = rowAtIndexPath(path);
  return found && rowOf(*found) == row;
}

ui::TableCell* RunSummaryViewController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  if (!isRow(path, Row::Tags)) {
    return ArrayTableController::cellForRow(table, path);
  }
  const QString identifier = u"RunSummaryTableViewCell"_s;
  // Remembered in `tagCell_` so that `viewWillDisappear` can end its editing. The delegate is set
  // only on a new cell, while the run is set on each request.
  tagCell_ = table.dequeueCell<RunSummaryTableViewCell>(identifier);
  if (!tagCell_) {
    tagCell_ = new RunSummaryTableViewCell(identifier);
    tagCell_->setDelegate(this);
  }
  tagCell_->setWorkout(workout_);
  tagCell_->setHighlightsWhenSelected(false);
  return tagCell_;
}

void RunSummaryViewController::configureCell(VLCellView& cell, const DDRow& row) {
  const SummaryRowLook look = lookOfRow(rowOf(row));
  cell.titleLabel().setText(look.title);
  cell.iconView().setImage(ui::Image::named(look.imageName));
  if (rowOf(row) == Row::ShareMap) {
    // A cell that already has a switch keeps its position when it is configured again; one without
    // a switch starts off.
    cell.showSwitch(cell.boolSwitch() && cell.boolSwitch()->isOn()).setAccessibleName(look.title);
  } else {
    cell.setMark(RowMark::Chevron);
  }
}

double RunSummaryViewController::heightForRow(ui::TableView& /*table*/, ui::IndexPath path) {
  return isRow(path, Row::Tags) ? cellHeight_ : kRowHeight;
}

std::optional<double> RunSummaryViewController::heightForFooter(ui::TableView& /*table*/, int section) {
  // The section whose second row is the map switch gets 15 points for the consent text, the others
  // a gap of 2.
  return isRow({section, 1}, Row::ShareMap) ? kConsentHeight : kFooterHeight;
}

std::unique_ptr<ui::View> RunSummaryViewController::viewForFooter(ui::TableView& /*table*/, int section) {
  if (!isRow({section, 1}, Row::ShareMap)) {
    return nullptr;
  }
  auto label = std::make_unique<ui::Label>(localized(u"I have opted to share a map of my route of my Velora run."_s),
                                           theme::boldFont(kConsentFontSize));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

bool RunSummaryViewController::shouldSelectRow(ui::TableView& /*table*/, ui::IndexPath path) {
  // These two rows are worked through the controls in their cells, so a tap on the row itself does
  // nothing.
  return !isRow(path, Row::Tags) && !isRow(path, Row::ShareMap);
}

void RunSummaryViewController::didSelect(const DDRow& row) {
  switch (rowOf(row)) {
    case Row::Facebook:
      // A run without notes passes no message at all. The rows are rebuilt only on success, since
      // they depend on the facts of the run.
      facebook::postMessage(workout_->notes.isSet() ? std::optional(workout_->notes()) : std::nullopt, workout_)
          ->onSuccess(lifetime().guard([this](const platform::Value& /*reply*/) { setupRows(); }));
      break;
    case Row::Twitter:
      // The engine is shared, so it is told which screen to use before the post is displayed.
      twitter::TwitterEngine::sharedEngine().setViewController(this);
      twitter::displayPostForWorkout(workout_, lifetime().guard([this](const twitter::PostResult& result) {
        if (result.success) {
          setupRows();
        }
      }));
      break;
    case Row::TagGame:
      playTagWithRun(*this, workout_);
      break;
    case Row::Calibrate:
      calibrateRun(*this, workout_);
      break;
    case Row::Tags:
    case Row::FacebookFriends:
    case Row::ShareMap:
      break;
  }
}

void RunSummaryViewController::tableViewCellDidBeginEditing(RunSummaryTableViewCell& /*cell*/) {
  tableView().scrollToRow(kTagCellPath, ui::ScrollPosition::Top, true);
}

void RunSummaryViewController::tableViewCellDidEndEditing(RunSummaryTableViewCell& cell) {
  tableView().scrollToRow(kTagCellPath, ui::ScrollPosition::Bottom, true);
  // Changes the run in memory only. `syncIfNeeded()` does the saving when the screen goes.
  workout_->notes = cell.textView().text();
}

void RunSummaryViewController::tableViewCellWillChangeHeightTo(RunSummaryTableViewCell& /*cell*/, double height) {
  tableView().beginUpdates();
  // Set inside the update block, so that `heightForRow` already gives the new height when the
  // table closes the update.
  cellHeight_ = height;
  tableView().endUpdates();
}

void RunSummaryViewController::viewWillDisappear(bool /*animated*/) {
  // A note that is still being typed reaches the run only when the editing ends.
  if (tagCell_) {
    tagCell_->textView().endEditing();
  }
  // Has to follow the end of editing: that puts the last note into the run, and without it the
  // check for changes could find nothing to save.
  syncIfNeeded();
}

void RunSummaryViewController::syncIfNeeded() {
  // Asks the whole object context, so a change to any object in it counts, not just one to this
  // run.
  if (!model::managedObjectContext().hasChanges()) {
    return;
  }
  // Saved even when signed out, so the notes are kept on the device and only the upload is left
  // out.
  model::Workout::save();
  if (sync::VLSession::session().loggedIn()) {
    auto& synchronizer = sync::RunSynchronizer::sharedSynchronizer();
    // The service already has the body of a synced run, so its tags are enough; otherwise the run
    // itself is sent.
    workout_->synced() ? synchronizer.uploadTagsForWorkout(workout_) : synchronizer.syncWorkout(workout_);
  }
}

}  // namespace velora::screens
