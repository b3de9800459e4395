/*
 * Presents a goal range on a picker wheel, beneath a line that recalls the last run. A public
 * constructor turns the last run's figure into a GoalRange and hands it to a private one, so the
 * setup and the text come from the same range. The shared base class lays out the labels and the
 * Back and Accept buttons. Going farther or longer gives a goal with one figure, while going
 * faster needs a distance and a time, which its done() works out from the chosen pace.
 */
#include "screens/home/challenge_me_pickers.h"

#include "model/format/setting_names.h"
#include "model/settings/calculations.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/home/challenge_me_goals.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::VLNumberType;
using platform::localized;

constexpr QRectF kUpperTextFrame{12, 56, 296, 20};
constexpr QRectF kPromptFrame{12, 80, 296, 22};

// The range must already be in the unit of the number type: miles or kilometers, minutes per unit,
// or seconds.
PickerSetup setupFor(const GoalRange& range, VLNumberType type, platform::DefaultsKey key) {
  return {.numberType = type,
          .initialValue = range.proposal,
          .minValue = range.minimum,
          .maxValue = range.maximum,
          .userDefaultsKey = key};
}

/// The wheel goes in tenths, and its nearest one might be no farther than the last run.
GoalRange fromNextTenth(GoalRange range) {
  // The minimum has been through a float and can lie a hair above a tenth. After 5.29 it is about
  // 5.3000002, which would round up to 5.4; taking off the tolerance first keeps it at 5.3. A
  // minimum of 5.01 still goes up to 5.1.
  constexpr double kFloatError = 1e-3;
  range.minimum = std::ceil(range.minimum * 10 - kFloatError) / 10;
  return range;
}

// Takes a distance already in the runner's unit, hence the false, where the list of records passes
// meters and true.
QString distanceText(double distance) {
  return u"%1 %2"_s.arg(
      model::distanceStringConvertedForCurrentVLDistanceUnits(distance, false, platform::Rounding::Floor),
      model::currentDistanceUnitsAbbreviation());
}

}  // namespace

// The text and the page name are only kept here, since the labels are not made before viewDidLoad.
ChallengeMePickerController::ChallengeMePickerController(PickerSetup setup, const QString& title,
                                                         const QString& lastRun, QString pageName)
    : VLPickerController(std::move(setup), title),
      upperText_(platform::stringWithFormat(localized(u"Your last run was %@"_s), lastRun)),
      pageName_(std::move(pageName)) {}

void ChallengeMePickerController::viewDidLoad() {
  // The base class goes first, because the buttons and the description set below replace or adjust
  // what it has put up.
  VLPickerController::viewDidLoad();
  navBar().setLeftItem(ui::BarItem{localized(u"Back"_s), [this] { cancel(); }, ui::BarItem::Role::Cancel});
  // done() is virtual, so on the faster picker Accept runs the override, which stores distance and
  // time before the base class finishes.
  navBar().setRightItem(ui::BarItem{localized(u"Accept"_s), [this] { done(); }, ui::BarItem::Role::Done});

  auto* upper = view().add<ui::Label>(kUpperTextFrame, upperText_, theme::boldFont(theme::kDetailFontSize),
                                      theme::kSecondaryText);
  upper->setObjectName(u"upperPromptLabel"_s);
  auto* prompt = view().add<ui::Label>(kPromptFrame, localized(u"Challenge yourself by running"_s), theme::boldFont());
  for (ui::Label* label : {upper, prompt}) {
    label->setAlignment(Qt::AlignCenter);
    label->setShrinksToFit(theme::kCaptionFontSize);
  }
  descriptionLabel().setFont(theme::font(theme::kCaptionFontSize));
  descriptionLabel().setText(localized(u"Or come up with your own challenge"_s));
  analytics::trackPageName(pageName_);
}

ChallengeMeFartherPickerController::ChallengeMeFartherPickerController(double lastRunMeters)
    : ChallengeMeFartherPickerController(fromNextTenth(fartherGoalRange(lastRunMeters))) {}

ChallengeMeFartherPickerController::ChallengeMeFartherPickerController(const GoalRange& range)
    : ChallengeMePickerController(setupFor(range, VLNumberType::Distance, model::kUDDoMoreFartherDistance),
                                  localized(u"Run Farther"_s), distanceText(range.reference),
                                  u"challenge_me>farther"_s) {
  setInitialValue(range.reference);
}

ChallengeMeFasterPickerController::ChallengeMeFasterPickerController(double lastRunMetersPerSec, double lastRunMeters)
    : ChallengeMeFasterPickerController(fasterGoalRange(lastRunMetersPerSec), lastRunMeters) {}

ChallengeMeFasterPickerController::ChallengeMeFasterPickerController(const GoalRange& range, double lastRunMeters)
    : ChallengeMePickerController(
          setupFor(range, VLNumberType::Pace, model::kUDDoMoreFasterSpeed), localized(u"Run Faster"_s),
          model::paceStringFromSpeed(model::speedFromPaceMinutes(range.reference)), u"challenge_me>faster"_s),
      referenceMeters_(lastRunMeters) {}

void ChallengeMeFasterPickerController::done() {
  const double speed = model::speedFromPaceMinutes(currentValue());
  if (speed <= 0) {
    // Without a positive speed there is no time to compute. Returning here skips the base class's
    // done(), so nothing is stored and the goal is not accepted.
    return;
  }
  auto& defaults = platform::UserDefaults::standard();
  defaults.set(model::kUDDoMoreFartherDistance, referenceMeters_);
  // The time needed for the last distance at the new speed: 5000 m at 2.5 m/s makes 2000 seconds.
  // Both figures are stored before the base class's done(), so they are in place for whatever
  // follows acceptance.
  defaults.set(model::kUDDoMoreLongerSeconds, static_cast<float>(referenceMeters_ / speed));
  ChallengeMePickerController::done();
}

ChallengeMeLongerPickerController::ChallengeMeLongerPickerController(double lastRunSec)
    : ChallengeMeLongerPickerController(longerGoalRange(lastRunSec)) {}

// The analytics service counts this page together with the one for going farther.
ChallengeMeLongerPickerController::ChallengeMeLongerPickerController(const GoalRange& range)
    : ChallengeMePickerController(setupFor(range, VLNumberType::Duration, model::kUDDoMoreLongerSeconds),
                                  localized(u"Run Longer"_s), model::shortStringForDurationSeconds(range.reference),
                                  u"challenge_me>farther"_s) {
  setInitialValue(range.reference);
}

}  // namespace velora::screens
