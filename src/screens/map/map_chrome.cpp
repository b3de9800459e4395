/*
 * Builds the controls around a route map: the top bar with its two buttons, the switch between
 * distance and pace, and the alert for a run without a route. The functions passed in are stored
 * and run on a later tap, so whatever they capture must live as long as the controls. Titles are
 * localized, while object names are fixed.
 */
#include "screens/map/map_chrome.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/segmented_control.h"
#include "ui/dialogs/alert.h"
#include "ui/theme.h"

namespace velora::screens {

using platform::localized;

ui::SegmentedControl* makeRouteStyleControl(std::function<void(bool)> action) {
  // The test for index 1 relies on Pace being the second title, so the two must change together.
  auto* control = new ui::SegmentedControl({localized(u"Distance"_s), localized(u"Pace"_s)},
                                           [action = std::move(action)](int index) { action(index == 1); });
  control->setObjectName(u"segmentedControl"_s);
  return control;
}

ui::BarItem locateItem(std::function<void()> action) {
  return {
      .title = localized(u"Center Map"_s), .action = std::move(action), .image = ui::Image::named(u"map_crosshair"_s)};
}

ui::NavigationBar* addRouteBar(ui::View& view, std::function<void()> done, std::function<void()> locate) {
  auto* bar = view.add<ui::NavigationBar>(QRectF(0, 0, view.width(), ui::theme::kNavigationBarHeight),
                                          localized(u"Route Info"_s));
  bar->setAutoresizing(ui::Flexible::Width);
  bar->setLeftItem(ui::BarItem{localized(u"Done"_s), std::move(done), ui::BarItem::Role::Cancel});
  // The button is fetched only after its item has been set; the right one follows the same order.
  bar->leftButton()->setObjectName(u"doneButton"_s);
  bar->setRightItem(locateItem(std::move(locate)));
  bar->rightButton()->setObjectName(u"locateButton"_s);
  return bar;
}

QRectF frameBelowRouteBar(const ui::View& view) {
  // Moves only the top edge, by the same height that the bar is given, so the two meet without
  // overlapping.
  return view.bounds().adjusted(0, ui::theme::kNavigationBarHeight, 0, 0);
}

void showRouteMissingAlert() {
  ui::showAlert(
      {localized(u"Route Missing"_s), localized(u"No route due to a weak GPS signal."_s), localized(u"OK"_s)});
}

}  // namespace velora::screens
