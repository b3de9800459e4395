/*
 * Shows distance, time and pace, with either distance or time as the large figure. The stored goal
 * decides that once, at construction, and the label pointers are then assigned by meaning, so the
 * update methods need not know which figure is large. Every method that changes a text or a suffix
 * ends by renaming the figures for screen readers. The constructor sets no units, so
 * updateSuffixes has to be called before a unit appears.
 */
#include "screens/run/views/run_figures.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/goals.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_multi_label.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

using platform::localized;
namespace theme = ui::theme;

struct Layout {
  QSizeF size;
  QRectF large;
  /// Each with its caption.
  QRectF small;
  QRectF pace;
};
// The large frame starts above the view's own top edge in both layouts, at -14 here, so the figure
// reaches a little beyond the size given to the view.
constexpr Layout kPortrait{{320, 228}, {12, -14, 296, 152}, {10, 156, 145, 70}, {165, 156, 145, 70}};
constexpr Layout kLandscape{{480, 152}, {12, -18, 296, 152}, {322, 8, 148, 68}, {322, 80, 148, 68}};

constexpr double kLargeFontSize = 124;
constexpr double kSmallFontSize = 47;
constexpr double kCaptionHeight = 16;
constexpr double kLargeSuffixScale = 0.3;
constexpr double kSmallSuffixScale = 0.5;
// A time has more digits than a distance.
constexpr double kLargeTimeScale = 0.9;

}  // namespace

// timeLeads_ is const: a goal changed later shows only in a new RunFigures.
RunFigures::RunFigures(bool landscape) : timeLeads_(model::currentRunHasTimeGoal()) {
  const Layout& layout = landscape ? kLandscape : kPortrait;
  setSize(layout.size);
  setTouchTransparent(true);

  // Only portrait shrinks a leading time, from 124 to 111.6; landscape keeps the full size.
  const double fontSize = kLargeFontSize * (timeLeads_ && !landscape ? kLargeTimeScale : 1);
  auto* large = add<VLMultiLabel>(layout.large, QString(), theme::figureFont(fontSize));
  large->setAlignment(Qt::AlignHCenter);
  large->setSuffixScale(kLargeSuffixScale);
  large->setReflection(true);
  VLMultiLabel* small = addSmallFigure(layout.small, localized(timeLeads_ ? u"Distance"_s : u"Time"_s));

  // From here on the labels go by what they show. With a time goal the distance is the small
  // figure and the time the large one; otherwise it is the other way round.
  distanceLabel_ = timeLeads_ ? small : large;
  timeLabel_ = timeLeads_ ? large : small;
  paceLabel_ = addSmallFigure(layout.pace, localized(u"Pace"_s));
  distanceLabel_->setObjectName(u"distanceLabel"_s);
  timeLabel_->setObjectName(u"timeLabel"_s);
  paceLabel_->setObjectName(u"paceLabel"_s);
  // Stands in until the first showSpeed; distance and time stay empty until showTotals.
  paceLabel_->setText(u"0'00\""_s);
  nameFigures();
}

// Splits the frame into a caption of 16 at the top and the figure below it: a frame of 145 by 70
// leaves 145 by 54 for the figure.
VLMultiLabel* RunFigures::addSmallFigure(const QRectF& frame, const QString& caption) {
  const QRectF captionFrame(frame.topLeft(), QSizeF(frame.width(), kCaptionHeight));
  auto* shownCaption =
      add<ui::Label>(captionFrame, caption.toUpper(), theme::boldFont(theme::kCaptionFontSize), theme::kSecondaryText);
  shownCaption->setAlignment(Qt::AlignHCenter);
  // The figure is read with its caption, and a caption read apart would stand between figures with nothing to say.
  shownCaption->setHiddenFromReader(true);
  auto* figure =
      add<VLMultiLabel>(frame.adjusted(0, kCaptionHeight, 0, 0), QString(), theme::figureFont(kSmallFontSize));
  figure->setAlignment(Qt::AlignHCenter);
  figure->setSuffixScale(kSmallSuffixScale);
  return figure;
}

void RunFigures::updateSuffixes() {
  const QString unit = model::currentDistanceUnitsAbbreviation();
  distanceLabel_->setSuffixText(unit);
  paceLabel_->setSuffixText(u"/"_s + unit);
  nameFigures();
}

void RunFigures::showTotals(const engine::ActivitySummary& summary) {
  distanceLabel_->setText(model::distanceStringInCurrentUnits(summary.distanceMeters));
  timeLabel_->setText(model::stringWithTime(summary.durationSec));
  nameFigures();
}

void RunFigures::showSpeed(double metersPerSecond) {
  paceLabel_->setText(model::paceStringFromSpeed(metersPerSecond));
  nameFigures();
}

void RunFigures::nameFigures() {
  // A screen reader reads what each figure is, which the captions and the size say to the eye.
  for (const auto& [figure, caption] :
       {std::pair(distanceLabel_, u"Distance"_s), std::pair(timeLabel_, u"Time"_s), std::pair(paceLabel_, u"Pace"_s)}) {
    // An empty text or suffix would leave stray spaces in the joined name; simplified() trims them
    // and folds runs of them into one.
    const QString name = u"%1 %2"_s.arg(localized(caption), figure->shownTexts().join(u' ')).simplified();
    // The totals are refreshed far more often than some of the names change, so a name is set only
    // when it differs and a reader is not told the same thing again.
    if (name != figure->accessibleName()) {
      figure->setAccessibleName(name);
    }
  }
}

void RunFigures::setDimmed(bool dimmed) {
  for (VLMultiLabel* figure : {distanceLabel_, timeLabel_, paceLabel_}) {
    figure->setTextColor(dimmed ? theme::kSecondaryText : theme::kText);
  }
}

QString RunFigures::mainMetricString() const {
  // A time is complete as it stands, whereas a distance needs its unit, which the label keeps
  // apart as the suffix: "5.20" with "km" gives "5.20 km".
  return timeLeads_ ? timeLabel_->text() : u"%1 %2"_s.arg(distanceLabel_->text(), distanceLabel_->suffixText());
}

QString RunFigures::mainMetricSpokenName() const {
  return (timeLeads_ ? timeLabel_ : distanceLabel_)->accessibleName();
}

}  // namespace velora::screens
