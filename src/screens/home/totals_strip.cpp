/*
 * Lays out four figures in a row, each an icon and a value above a fixed caption. The constructor
 * creates the views through `addFigure`, with icons and values still lacking a frame. `showTotals`
 * formats the totals and passes them to `showValue`, which measures each text and places the icon
 * and value to suit. It therefore has to run before the strip shows anything but captions.
 */
#include "screens/home/totals_strip.h"

#include "model/format/number_text.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kValueFontSize = 19;
constexpr double kValueHeight = 26;
constexpr double kIconSize = 12;
// The icon and the gap after it: 12 + 3 = 15 points.
constexpr double kIconRoom = kIconSize + 3;
constexpr QSizeF kCaptionSize{66, 14};
constexpr double kCaptionFontSize = 10;
constexpr double kSmallestCaptionSize = 8;
// From here on the calories have reached the edge of the screen, and can only grow to the left.
constexpr float kWideCalories = 10000;

}  // namespace

// The numbers are the centres of the captions, in points from the left edge. The last text is a
// sample whose width sets the usual position of the value; it is not displayed.
TotalsStrip::TotalsStrip()
    : workoutCount_(addFigure(u"workoutCount"_s, localized(u"RUNS"_s), 36, u"0"_s)),
      pace_(addFigure(u"pace"_s, localized(u"AVG PACE"_s), 100, u"0'00\""_s)),
      duration_(addFigure(u"duration"_s, localized(u"DURATION"_s), 184, u"00:00"_s)),
      calories_(addFigure(u"calories"_s, localized(u"CALORIES"_s), 282, u"9999"_s)) {}

TotalsStrip::Figure TotalsStrip::addFigure(const QString& name, const QString& caption, double centerX,
                                           const QString& usualText) {
  // The image name is built from the lowercased figure name, so `workoutCount` needs an image
  // called `home_workoutcount_icon`.
  auto* icon = add<ui::ImageView>({}, ui::Image::named(u"home_%1_icon"_s.arg(name.toLower())));
  icon->setObjectName(name + u"Icon"_s);
  auto* value = add<ui::Label>({}, QString(), theme::figureFont(kValueFontSize));
  value->setObjectName(name + u"Label"_s);
  auto* subtitle = add<ui::Label>({QPointF(centerX - kCaptionSize.width() / 2, kValueHeight), kCaptionSize}, caption,
                                  theme::mediumFont(kCaptionFontSize), theme::kSecondaryText);
  subtitle->setObjectName(name + u"LabelSubtitle"_s);
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setShrinksToFit(kSmallestCaptionSize);
  // The figures stand above their captions, and a screen reader would read four numbers before saying what they are:
  // each figure is read with its caption instead.
  subtitle->setHiddenFromReader(true);
  return {icon, value, caption, centerX, usualText};
}

void TotalsStrip::showValue(const Figure& figure, const QString& text, double leftShare) {
  const double width = ui::textSize(text, figure.value->font()).width();
  const double usualWidth = ui::textSize(figure.usualText, figure.value->font()).width();
  // With centre 100, usual width 40 and text width 60, the usual left edge is 100 - 27.5, rounded
  // to 73. A share of 0.5 moves it 10 to the left, to 63. A share of 1 moves it 20, to 53, which
  // leaves the right edge at 128, where the usual text ends. A narrower text moves it to the right
  // instead.
  const double left =
      std::round(figure.centerX - (kIconRoom + usualWidth) / 2) + std::floor(-leftShare * (width - usualWidth));
  figure.icon->setFrame(left, (kValueHeight - kIconSize) / 2, kIconSize, kIconSize);
  figure.value->setFrame(left + kIconRoom, 0, width + 1, kValueHeight);
  figure.value->setText(text);
  // Has to be renewed with the text, because the reader is given this name in place of the hidden
  // caption.
  figure.value->setAccessibleName(figure.caption + u' ' + text);
}

void TotalsStrip::showTotals(const HomeTotals& totals) {
  showValue(workoutCount_, QString::number(totals.runs));
  showValue(pace_, totals.paceText());
  showValue(duration_, model::stringWithTime(totals.duration));
  showValue(calories_, platform::stringWithFormat(u"%.0f"_s, totals.calories),
            totals.calories >= kWideCalories ? 1 : 0.5);
}

}  // namespace velora::screens
