/*
 * Provides two settings screens for a new game, each tied to one key in the user defaults. The
 * blind mode screen is a table of two values with an explanation as its footer; the minimum
 * distance screen is a picker that starts from the stored value. Both also turn a stored value
 * into display text through stringForValue.
 */
#include "screens/tag/setup/game_option_controllers.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr QSizeF kExplanationSize{320, 230};
constexpr QRectF kExplanationFrame{20, 8, 280, 218};
constexpr double kExplanationFontSize = 15;
constexpr double kSuggestedMinimum = 1;
constexpr double kLargestMinimum = 26;
constexpr double kColumnWidth = 80;

// A stored 5 is offered again as 5, while a stored 0 gives the suggested 1. The picker can still
// be turned down to 0, its lowest value.
double initialMinimum() {
  const double stored = platform::UserDefaults::standard().real(model::kUDMinimumDistance);
  return stored > 0 ? stored : kSuggestedMinimum;
}

}  // namespace

TagBlindModeInfoController::TagBlindModeInfoController()
    : SelectionTableController(localized(u"Blind Challenge"_s), kVLTableStyleSmall) {}

QString TagBlindModeInfoController::userDefaultsKey() const {
  return model::kUDBlindTagGame;
}

QString TagBlindModeInfoController::stringForValue(const platform::Value& value) const {
  return model::stringForOnOff(value.toInt());
}

void TagBlindModeInfoController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  // The values are what stringForValue receives, 1 for on and 0 for off, and on is listed first.
  setRows({DDRow::withValue(1), DDRow::withValue(0)});

  const QStringList paragraphs{
      localized(u"The Blind Challenge option adds a bit of mystery to your game of Velora Tag."_s),
      localized(u"When turned ON, players won’t be able to see everyone’s results until after they’ve run."_s),
      localized(u"When turned OFF, players will see the run results before accepting a challenge."_s)};
  auto* frameView = new ui::View;
  frameView->setObjectName(u"frameView"_s);
  frameView->setSize(kExplanationSize);
  // The label is inset by 20 on both sides of the 320 width and ends at 8 + 218 = 226, just inside
  // the 230 of the footer. Longer translations may shrink down to the caption size to fit.
  auto* textView = frameView->add<ui::Label>(kExplanationFrame, paragraphs.join(u"\n\n"_s),
                                             theme::font(kExplanationFontSize), theme::kSecondaryText);
  textView->setObjectName(u"textView"_s);
  textView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  textView->setNumberOfLines(0);
  textView->setShrinksToFit(theme::kCaptionFontSize);
  tableView().setFooterView(frameView);
}

TagMinimumDistanceModeInfoController::TagMinimumDistanceModeInfoController()
    : VLPickerController({.prompt = localized(u"Set a minimum run distance for this game"_s),
                          .numberType = model::VLNumberType::Distance,
                          .initialValue = initialMinimum(),
                          .minValue = 0,
                          .maxValue = kLargestMinimum,
                          .userDefaultsKey = model::kUDMinimumDistance},
                         localized(u"Minimum Distance"_s)) {}

// The same key is passed to the base class in the constructor and read by initialMinimum; change
// all three together, or the picker would start from a different setting than the one it names.
QString TagMinimumDistanceModeInfoController::userDefaultsKey() const {
  return model::kUDMinimumDistance;
}

QString TagMinimumDistanceModeInfoController::stringForValue(const platform::Value& value) const {
  // Zero means no minimum, so it is shown in words and not as a distance of 0.
  return value.toDouble() > 0 ? model::stringForNumberWithType(value.toDouble(), model::VLNumberType::Distance)
                              : localized(u"(not set)"_s);
}

// Every column gets the same width, whichever wheel or column is asked about.
std::optional<double> TagMinimumDistanceModeInfoController::widthForColumn(ui::Wheel& /*wheel*/, int /*column*/) {
  return kColumnWidth;
}

}  // namespace velora::screens
