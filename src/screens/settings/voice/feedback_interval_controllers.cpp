/*
 * Lets the runner choose spoken feedback by time, by distance or at the end of a run only. The
 * choice rests on two stored amounts, of which a nonzero one is in force; both at zero means the
 * end of the run. The first screen lists the three kinds and works out its mark from those
 * amounts, while the two amount screens share FeedbackAmountController and differ in their Setup
 * and their text. Loading an amount screen switches its kind on and the other off, so the first
 * screen has a new mark when it comes back.
 */
#include "screens/settings/voice/feedback_interval_controllers.h"

#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/settings/settings_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

using model::kUDFeedbackIntervalForDistance;
using model::kUDFeedbackIntervalForTime;
using platform::localized;
using platform::UserDefaults;

constexpr double kFootnoteHeight = 60;

QString endOfRunTitle() {
  return localized(u"End of Run Only"_s);
}

bool isInForce(const QString& intervalKey) {
  return UserDefaults::standard().real(intervalKey) != 0;
}

/// The value of the row that stands for the interval in force.
QString kindInForce() {
  // Time is asked first and would win if both were nonzero. stringForValue asks in the same order,
  // so the mark and the text agree.
  for (const platform::DefaultsKey key : {kUDFeedbackIntervalForTime, kUDFeedbackIntervalForDistance}) {
    if (isInForce(key)) {
      return key;
    }
  }
  // That row has its title as its value, while the other two have their keys, so what is returned
  // here must match the rows set in viewDidLoad.
  return endOfRunTitle();
}

}  // namespace

FeedbackIntervalController::FeedbackIntervalController()
    : SectionSelectionTableController(localized(u"FeedBack Frequency"_s), kVLTableStyleSmall) {}

QString FeedbackIntervalController::userDefaultsKey() const {
  return model::kUDFeedbackInterval;
}

QString FeedbackIntervalController::stringForValue(const platform::Value& /*value*/) const {
  if (isInForce(kUDFeedbackIntervalForTime)) {
    // A temporary controller is made just for its text, so the wording is the same as on its own
    // screen. This is harmless to the settings because the amounts are written in viewDidLoad, not
    // in the constructor.
    return FeedbackIntervalForTimeController().currentValueString();
  }
  if (isInForce(kUDFeedbackIntervalForDistance)) {
    return FeedbackIntervalForDistanceController().currentValueString();
  }
  return localized(u"after run"_s);
}

void FeedbackIntervalController::viewDidLoad() {
  SectionSelectionTableController::viewDidLoad();
  setRows({DDRow::withValue(endOfRunTitle()),
           DDRow::withValue(kUDFeedbackIntervalForDistance, ScreenClass::of<FeedbackIntervalForDistanceController>()),
           DDRow::withValue(kUDFeedbackIntervalForTime, ScreenClass::of<FeedbackIntervalForTimeController>())});
  tableView().setFooterView(makeFootnote(
      localized(u"Just a heads up. You can't preselect when to receive your Cheers or Milestones/Praise."_s),
      kFootnoteHeight));
}

void FeedbackIntervalController::viewWillAppear(bool animated) {
  SectionSelectionTableController::viewWillAppear(animated);
  // The stored choice is missing at first and stale after a reset; the intervals are what the voice goes by.
  setSelectionValue(kindInForce());
}

void FeedbackIntervalController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"settings>voice>interval"_s);
}

void FeedbackIntervalController::configureCell(VLCellView& cell, const DDRow& row) {
  SectionSelectionTableController::configureCell(cell, row);
  showCurrentValue(cell, row);
}

void FeedbackIntervalController::exitToRelevantController() {
  // "End of Run Only" is the one row that leaves; the others push their screens.
  setNoFeedback();
  SectionSelectionTableController::exitToRelevantController();
}

void FeedbackIntervalController::setNoFeedback() {
  // Both must be zero: one left over would make kindInForce mark its row again.
  UserDefaults::standard().set(kUDFeedbackIntervalForDistance, 0.0);
  UserDefaults::standard().set(kUDFeedbackIntervalForTime, 0.0);
  reloadData();
}

FeedbackAmountController::FeedbackAmountController(const QString& title, Setup setup)
    : SelectionTableController(title, kVLTableStyleSmall), setup_(std::move(setup)) {}

void FeedbackAmountController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  DDRows rows;
  for (const double amount : setup_.amounts) {
    rows.push_back(DDRow::withValue(amount));
  }
  setRows(std::move(rows));

  // Opening the screen is enough to switch its kind on. With 10 minutes in force, opening Set
  // Distance stores a distance of 1 and a time of 0. A distance already in force, such as 0.5, is
  // kept.
  if (!isInForce(setup_.key)) {
    UserDefaults::standard().set(setup_.key, setup_.usualAmount);
  }
  // Keeps the rule that at most one of the two amounts is in force.
  UserDefaults::standard().set(setup_.otherKey, 0.0);
}

void FeedbackAmountController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(setup_.pageName);
}

// Goes straight back to Settings, past the list of kinds, when Settings is on the stack. Otherwise
// it goes back one screen, and without a stack it does nothing.
void FeedbackAmountController::exitToRelevantController() {
  ui::NavigationStack* stack = navigationStack();
  if (const auto* settings = stack ? stack->find<SettingsController>() : nullptr) {
    stack->popTo(*settings);
  } else if (stack) {
    stack->pop();
  }
}

FeedbackIntervalForDistanceController::FeedbackIntervalForDistanceController()
    : FeedbackAmountController(localized(u"Set Distance"_s), {.key = kUDFeedbackIntervalForDistance,
                                                              .otherKey = kUDFeedbackIntervalForTime,
                                                              .amounts = {0.25, 0.5, 1, 2},
                                                              .usualAmount = 1,
                                                              .pageName = u"settings>voice>distance"_s}) {}

// The stored number has no unit of its own; the current one is added as text, without converting.
// %g drops trailing zeros, so 1.0 reads "1" and 0.25 stays "0.25". Zero, meaning off, gives a null
// string.
QString FeedbackIntervalForDistanceController::stringForValue(const platform::Value& milesOrKilometers) const {
  const double amount = milesOrKilometers.toDouble();
  return amount == 0 ? QString()
                     : platform::stringWithFormat(u"%g %@"_s, amount, model::currentDistanceUnitsAbbreviation());
}

FeedbackIntervalForTimeController::FeedbackIntervalForTimeController()
    : FeedbackAmountController(localized(u"Set Time"_s), {.key = kUDFeedbackIntervalForTime,
                                                          .otherKey = kUDFeedbackIntervalForDistance,
                                                          .amounts = {1, 5, 10, 15},
                                                          .usualAmount = 5,
                                                          .pageName = u"settings>voice>time"_s}) {}

QString FeedbackIntervalForTimeController::stringForValue(const platform::Value& minutes) const {
  // The amounts offered are whole minutes, so testing the integer is enough to tell off from on.
  // 5.0 reads "5 min" before translation.
  return minutes.toInt() == 0 ? QString() : platform::stringWithFormat(localized(u"%g min"_s), minutes.toDouble());
}

}  // namespace velora::screens
