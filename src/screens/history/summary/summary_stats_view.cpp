/*
 * Lays out the head of a run summary at fixed positions and fills it from a workout. The
 * constructor builds the views once, with the corner buttons hidden; showWorkout() then overwrites
 * their texts and images and can be called again for another run. The cheer button and the two
 * praise buttons share one corner frame, so their visibility has to keep them apart: showWorkout()
 * handles the cheers, and the praise buttons are left to whoever holds this view.
 */
#include "screens/history/summary/summary_stats_view.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/run_summary_date_time_label.h"
#include "screens/common/widgets/vl_multi_label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr QRectF kDateFrame{12, 11, 296, 18};
constexpr QRectF kDistanceFrame{56, 16, 208, 112};
constexpr QRectF kRunTypeFrame{10, 50, 44, 44};
constexpr QRectF kCornerButtonFrame{266, 50, 44, 44};
// Starts at 92, just above the lower edge of the corner button at 50 + 44 = 94, so the count
// overlaps it slightly.
constexpr QRectF kCheerCountFrame{266, 92, 44, 18};
constexpr QRectF kMetricsFrame{10, 130, 300, 46};
// 300 / 3 = 100, so the columns start at 0, 100 and 200 within the row.
constexpr double kMetricWidth = kMetricsFrame.width() / 3;
constexpr double kMetricIconSize = 15;
// The row moves from 130 to 145 and, being 46 high, then ends at 191, which is exactly kHeight. A
// larger shift would push it out of the view.
constexpr double kMetricsShiftUnderMedal = 15;
constexpr double kDistanceFontSize = 84;
constexpr double kMetricFontSize = 23;
constexpr double kUnitScale = 0.47;

}  // namespace

// The same text serves the large label and callers outside this view, so both round alike. The
// unit is added separately, as the label's suffix.
QString summaryDistanceText(const model::Workout& run) {
  return model::distanceStringConvertedForCurrentVLDistanceUnits(run.distance(), true, platform::Rounding::Floor);
}

SummaryStatsView::SummaryStatsView() {
  setObjectName(u"normalStatsHeader"_s);
  setSize({theme::kScreenWidth, kHeight});
  glow_ = add<ui::ImageView>(bounds(), ui::Image::named(u"run_summary_glow"_s));
  yourRunOnView_ = add<RunSummaryDateTimeLabel>(kDateFrame);
  yourRunOnView_->setObjectName(u"yourRunOnView"_s);

  distanceLabel_ = add<VLMultiLabel>(kDistanceFrame, QString(), theme::figureFont(kDistanceFontSize));
  distanceLabel_->setObjectName(u"distanceLabel"_s);
  distanceLabel_->setAlignment(Qt::AlignHCenter);
  distanceLabel_->setSuffixScale(kUnitScale);
  distanceLabel_->setReflection(true);

  runTypeImageView_ = add<ui::ImageView>(kRunTypeFrame, ui::Image(), ui::ContentMode::Center);
  runTypeImageView_->setObjectName(u"runTypeImageView"_s);

  metricsHeaderRow_ = add(kMetricsFrame);
  metricsHeaderRow_->setObjectName(u"metricsHeaderRow"_s);
  durationLabel_ = addMetric(0, u"durationLabel"_s, u"home_duration_icon"_s);
  paceLabel_ = addMetric(1, u"paceLabel"_s, u"home_pace_icon"_s);
  caloriesLabel_ = addMetric(2, u"caloriesLabel"_s, u"home_calories_icon"_s);

  praisePlayButton_ = addCornerButton(u"praisePlayButton"_s, u"run_summary_play"_s, u"Play congratulation"_s);
  praisePauseButton_ = addCornerButton(u"praisePauseButton"_s, u"run_summary_pause"_s, u"Pause congratulation"_s);
  cheerButton_ = addCornerButton(u"cheerButton"_s, u"run_summary_cheers"_s, u"Cheers"_s);
  cheerLabel_ = add<ui::Label>(kCheerCountFrame, QString(), theme::boldFont(theme::kDetailFontSize));
  cheerLabel_->setObjectName(u"cheerLabel"_s);
  cheerLabel_->setAlignment(Qt::AlignCenter);
  // The count stands on the button and is read with it; alone, a reader would hear a bare number.
  cheerLabel_->setHiddenFromReader(true);
  cheerLabel_->hide();
}

// The button starts hidden and without an action; the owner sets onTap through the accessors. The
// accessible name comes in unlocalized and is translated here.
ui::Button* SummaryStatsView::addCornerButton(const QString& name, const QString& imageName,
                                              const QString& accessibleName) {
  auto* button = add<ui::Button>(kCornerButtonFrame, ui::Image::named(imageName), localized(accessibleName));
  button->setObjectName(name);
  button->hide();
  return button;
}

// Adds one column to the metrics row, so metricsHeaderRow_ must exist first. Positions are
// relative to that row, which lets makeWayForMedal() move icons, figures and separators together.
ui::Label* SummaryStatsView::addMetric(int column, const QString& name, const QString& iconName) {
  const double left = column * kMetricWidth;
  const double height = kMetricsFrame.height();
  // The line stands at a column's left edge, so the first column has none and three columns get
  // two lines.
  if (column > 0) {
    metricsHeaderRow_->add({left, 2, 1, height - 4})->setBackgroundColor(theme::kSeparator);
  }
  // The icon is centred in its column: for column 1 its left is 100 + (100 - 15) / 2 = 142.5.
  metricsHeaderRow_->add<ui::ImageView>(
      {left + (kMetricWidth - kMetricIconSize) / 2, 0, kMetricIconSize, kMetricIconSize}, ui::Image::named(iconName));
  // The figure takes what is left under the icon: in column 1 it starts at 104, is 92 wide, and is
  // 46 - 15 - 2 = 29 high.
  auto* label =
      metricsHeaderRow_->add<ui::Label>({left + 4, kMetricIconSize + 2, kMetricWidth - 8, height - kMetricIconSize - 2},
                                        QString(), theme::figureFont(kMetricFontSize));
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setShrinksToFit(theme::kCaptionFontSize);
  return label;
}

void SummaryStatsView::showWorkout(const model::Workout& run) {
  yourRunOnView_->setWorkoutDate(run.date.optional());
  distanceLabel_->setText(summaryDistanceText(run));
  distanceLabel_->setSuffixText(model::currentDistanceUnitsAbbreviation());
  durationLabel_->setText(model::stringWithTime(run.duration()));
  paceLabel_->setText(model::paceStringWithSuffixFromSpeed(run.averageSpeed()));
  caloriesLabel_->setText(platform::stringWithFormat(localized(u"%.0f cal"_s), run.calories()));
  // Only an icon tells what each of these figures is, and a screen reader would read three bare figures.
  for (const auto& [label, caption] : {std::pair{durationLabel_, u"Duration"_s}, std::pair{paceLabel_, u"Pace"_s},
                                       std::pair{caloriesLabel_, u"Calories"_s}}) {
    // Built from the text just set, so this loop has to come after the setText() calls above.
    label->setAccessibleName(localized(caption) + u' ' + label->text());
  }
  // Nor does anything but its size say that the large figure is the run's distance.
  distanceLabel_->setAccessibleName(localized(u"Distance"_s) + u' ' + distanceLabel_->shownTexts().value(0));
  runTypeImageView_->setImage(ui::Image::named(run.workoutModeImage()));

  const size_t cheers = run.socialCheers.size();
  cheerLabel_->setText(QString::number(cheers));
  cheerButton_->setAccessibleName(localized(u"Cheers"_s) + u' ' + cheerLabel_->text());
  // With no cheers both stay hidden and the corner is free. SummarySpeaker::updateButtons() tests
  // the same list and offers the praise only when it is empty.
  cheerLabel_->setVisible(cheers > 0);
  cheerButton_->setVisible(cheers > 0);
}

void SummaryStatsView::makeWayForMedal() {
  glow_->hide();
  // The shift is taken from the constant frame and not from the current one, so a second call
  // doesn't move the row further.
  metricsHeaderRow_->setFrame(kMetricsFrame.translated(0, kMetricsShiftUnderMedal));
}

}  // namespace velora::screens
