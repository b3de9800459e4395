/*
 * Draws the body row of a run or a record: a large figure, up to a fixed number of tag icons, and
 * a chevron if the row opens something. Cells are reused, so setWorkout and setRecord both reset
 * the figure's size, its suffix, the icons and the chevron. setHeading comes after either of them,
 * because it builds the row's spoken name from the texts then on show.
 */
#include "screens/history/list/history_table_view_cell.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_multi_label.h"
#include "screens/history/list/personal_records.h"
#include "screens/history/tagging/run_tags.h"
#include "ui/controls/image_view.h"
#include "ui/core/animation.h"
#include "ui/table/table_view.h"

namespace velora::screens {
namespace {

constexpr QSizeF kDistanceSize{210, HistoryTableViewCell::kHeight};
// Wider than a run's figure, since a record shows no icons and its text may take their space.
constexpr QSizeF kRecordSize{280, HistoryTableViewCell::kHeight};
// As tall as it is wide, so that the grid of the list with header rows, which lies 12 points lower, fits in too.
constexpr QRectF kTagFrame{200, 4, 88, 88};
constexpr double kIconInset = 2;
constexpr double kEditingFadeSec = 0.3;
// The list screens find the parts by these.
constexpr int kDistanceLabelTag = 3;
constexpr int kTagViewTag = 11;

}  // namespace

HistoryTableViewCell::HistoryTableViewCell(const QString& reuseIdentifier)
    : TableCell(ui::CellStyle::Default, reuseIdentifier),
      distanceLabel_(contentView()->add<VLMultiLabel>({{ui::theme::kMargin, 0}, kDistanceSize}, QString(),
                                                      ui::theme::figureFont(72))),
      tagView_(contentView()->add(kTagFrame)) {
  setBackgroundView(new ui::ImageView(ui::Image::named(u"table_gradient"_s)));
  setSelectedBackgroundView(new ui::ImageView(ui::Image::named(u"history_table_view_cell_selected_background"_s)));
  setAccessoryView(new ui::ImageView(ui::Image::named(u"gray-chevron"_s)));

  distanceLabel_->setObjectName(u"distanceLabel"_s);
  distanceLabel_->setTag(kDistanceLabelTag);
  distanceLabel_->setReflection(true);
  distanceLabel_->setLetterSpacing(-3);
  distanceLabel_->setSuffixScale(0.5);

  tagView_->setObjectName(u"tagView"_s);
  tagView_->setTag(kTagViewTag);
  // Touches pass through the icons to the row, so a tap on them opens the run as well.
  tagView_->setTouchTransparent(true);
  // The image views are made once per cell; showIcons later changes their images and frames.
  for (ui::ImageView*& icon : iconViews_) {
    icon = tagView_->add<ui::ImageView>({}, ui::Image(), ui::ContentMode::AspectFit);
  }
}

HistoryTableViewCell* HistoryTableViewCell::forTable(ui::TableView& table) {
  const QString identifier = u"HistoryCell"_s;
  auto* spare = table.dequeueCell<HistoryTableViewCell>(identifier);
  return spare ? spare : new HistoryTableViewCell(identifier);
}

QRectF HistoryTableViewCell::iconFrame(int index, int count, const QSizeF& area) {
  const QSizeF half = area / 2;
  // Icons fill the quarters from the bottom right: index 0 bottom right, 1 top right, 2 bottom
  // left, 3 top left. In an 88 by 88 area index 1 starts at (44, 0), and the inset leaves a 40 by
  // 40 frame at (46, 2). A lone icon starts at (22, 22), which centres it.
  const QPointF place = count == 1 ? QPointF(0.5, 0.5) : QPointF(1 - index / 2, 1 - index % 2);
  return QRectF({place.x() * half.width(), place.y() * half.height()}, half)
      .adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset);
}

// The cell's own layout of icons, for callers that do not place them; names beyond kMaxIcons are
// dropped.
void HistoryTableViewCell::setWorkout(const model::Workout& run) {
  const QStringList names = tagIconsForWorkout(run);
  const auto count = static_cast<int>(names.size());
  std::vector<PlacedIcon> icons;
  for (int index = 0; index < std::min(count, kMaxIcons); ++index) {
    icons.push_back({names.at(index), iconFrame(index, count, kTagFrame.size())});
  }
  setWorkout(run, icons);
}

void HistoryTableViewCell::setWorkout(const model::Workout& run, const std::vector<PlacedIcon>& icons) {
  // A reused cell may still have the wider size of a record, which would run under the icons.
  distanceLabel_->setSize(kDistanceSize);
  showDistance(run.distance());
  showIcons(icons);
  setOpens(true);
}

QSizeF HistoryTableViewCell::tagAreaSize() const {
  return tagView_->bounds().size();
}

void HistoryTableViewCell::setRecord(const PersonalRecord& record) {
  distanceLabel_->setSize(kRecordSize);
  if (record.isDistance()) {
    showDistance(record.value);
  } else {
    distanceLabel_->setText(model::stringWithTime(record.value));
    // A time has no unit, so one left over from a distance must go.
    distanceLabel_->setSuffixText({});
  }
  showIcons({});
  setOpens(record.canOpen());
}

void HistoryTableViewCell::setHeading(const QString& heading) {
  QStringList spoken{heading};
  // Reads what the label shows at this moment, so the figure has to be set first. If the cell is
  // filled again, its spoken name stays out of date until this method is called again.
  spoken += distanceLabel_->shownTexts();
  setAccessibleName(spoken.join(u' ').simplified());
  // The row's name ends with the distance, which a screen reader would otherwise read again on its own.
  distanceLabel_->setHiddenFromReader(true);
}

void HistoryTableViewCell::showDistance(double meters) {
  distanceLabel_->setText(
      model::distanceStringConvertedForCurrentVLDistanceUnits(meters, true, platform::Rounding::Down));
  distanceLabel_->setSuffixText(model::currentDistanceUnitsAbbreviation());
}

void HistoryTableViewCell::showIcons(const std::vector<PlacedIcon>& icons) {
  // Goes through the views rather than the icons, so that views without an icon are emptied and a
  // reused cell keeps none of its old ones.
  for (size_t index = 0; index < iconViews_.size(); ++index) {
    ui::ImageView& view = *iconViews_.at(index);
    const bool shown = index < icons.size();
    view.setImage(shown ? ui::Image::named(icons.at(index).name) : ui::Image());
    view.setFrame(shown ? icons.at(index).frame : QRectF());
  }
}

// The chevron and the highlight go together, so a record that cannot be opened does not look as if
// it could.
void HistoryTableViewCell::setOpens(bool opens) {
  accessoryView()->setVisible(opens);
  setHighlightsWhenSelected(opens);
}

void HistoryTableViewCell::editingChanged() {
  // The "Delete" button takes their place.
  ui::animate(*this, kEditingFadeSec, [this] { tagView_->setAlpha(isEditing() ? 0 : 1); });
}

}  // namespace velora::screens
