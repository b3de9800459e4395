/*
 * Fills a narrow strip with two texts and a status icon for a run, or with a title alone for a
 * record. Strips are reused between the two kinds, so each setter also undoes what the other left
 * behind. The strip is hidden from screen readers; the static spokenText functions give its words
 * to the row below instead.
 */
#include "screens/history/list/history_table_header_view.h"

#include "model/format/date_text.h"
#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/history/list/personal_records.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {

namespace theme = ui::theme;

namespace {

// The header row of the plain history list is found by these.
constexpr int kTitleLabelTag = 1;
constexpr int kSubtitleLabelTag = 2;
constexpr int kStatusImageViewTag = 3;

// Shared by the icon's accessible name and spokenText, so the two cannot come to differ.
QString syncState(const model::Workout& run) {
  return platform::localized(run.synced() ? u"Synced"_s : u"Not synced"_s);
}

}  // namespace

// The right-aligned subtitle ends at 140 + 146 = 286, which leaves 8 points before the icon at
// 294. The icon's 16 points sit in the middle of the 24-point strip, with 4 above and below.
HistoryTableHeaderView::HistoryTableHeaderView()
    : titleLabel_(
          add<ui::Label>({theme::kMargin, 0, 240, kHeight}, QString(), theme::boldFont(theme::kDetailFontSize))),
      subtitleLabel_(add<ui::Label>({140, 0, 146, kHeight}, QString(), theme::font(13), theme::kSecondaryText)),
      statusImageView_(add<ui::ImageView>({294, 4, 16, 16})) {
  setSize({theme::kScreenWidth, kHeight});
  setBackgroundColor(theme::kRaisedSurface);
  titleLabel_->setObjectName(u"titleLabel"_s);
  titleLabel_->setTag(kTitleLabelTag);
  subtitleLabel_->setObjectName(u"subtitleLabel"_s);
  subtitleLabel_->setTag(kSubtitleLabelTag);
  subtitleLabel_->setAlignment(Qt::AlignRight);
  statusImageView_->setObjectName(u"statusImageView"_s);
  statusImageView_->setTag(kStatusImageViewTag);
  // The row under it reads what it says, so that a run is one stop of a screen reader, with its day and kind.
  setHiddenFromReader(true);
}

void HistoryTableHeaderView::setWorkout(const model::Workout& run) {
  titleLabel_->setText(model::relativeStringForDate(run.date()));
  subtitleLabel_->setText(model::stringForVLWorkoutMode(run.workoutMode()));
  statusImageView_->setImage(ui::Image::named(run.synced() ? u"workout_synced"_s : u"workout_unsynced"_s));
  statusImageView_->setAccessibleName(syncState(run));
  // The strip may have shown a record before, and setRecord hides the icon.
  statusImageView_->show();
}

void HistoryTableHeaderView::setRecord(const PersonalRecord& record) {
  titleLabel_->setText(model::stringForVLDoMoreBeatMode(record.category));
  // A record has no second text, so the kind of run left by an earlier use must be cleared.
  subtitleLabel_->setText({});
  statusImageView_->hide();
}

// Static, so the row below can get the words without a strip at hand. They run in the strip's
// order from left to right: day, kind, sync state.
QString HistoryTableHeaderView::spokenText(const model::Workout& run) {
  return QStringList{model::relativeStringForDate(run.date()), model::stringForVLWorkoutMode(run.workoutMode()),
                     syncState(run)}
      .join(u' ');
}

QString HistoryTableHeaderView::spokenText(const PersonalRecord& record) {
  return model::stringForVLDoMoreBeatMode(record.category);
}

}  // namespace velora::screens
