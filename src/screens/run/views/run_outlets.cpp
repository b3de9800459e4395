/*
 * Creates the lasting views of the in-run screen in a given view and returns pointers to them. The
 * order of creation is the stacking order: the background goes first, so that a control panel can
 * later be put at index 1, above it and below the rest. No actions are connected here; that is
 * left to whoever receives the outlets.
 */
#include "screens/run/views/run_outlets.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/run/views/gps_icon_view.h"
#include "screens/run/views/run_figures.h"
#include "screens/run/views/run_layout.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

using platform::localized;
namespace theme = ui::theme;

constexpr double kRunPauseFontSize = 24;
constexpr double kLockLabelFontSize = 9;
// Two lines of the label, inside the button and clear of its focus ring, so that the ring goes round them.
constexpr double kLockLabelHeight = 24;
constexpr double kLockLabelBottomMargin = 3;

// Returns the view with its own type, so that a view can be created, named and stored in one
// expression.
template <typename T>
T* named(const QString& name, T* view) {
  view->setObjectName(name);
  return view;
}

// An empty image name gives a button with nothing to see, as the map button needs. The spoken name
// is localized here, so callers pass the key.
ui::Button* addIconButton(ui::View& view, const QRectF& frame, const QString& image, const QString& spokenName) {
  return view.add<ui::Button>(frame, image.isEmpty() ? ui::Image() : ui::Image::named(image), localized(spokenName));
}

}  // namespace

RunOutlets RunOutlets::layOut(ui::View& view, bool landscape) {
  // Uses the layout with music, the default of runLayout. Without music the run button has another
  // frame, which has to be set on the outlet afterwards.
  const RunLayout layout = runLayout(landscape);
  view.setBackgroundColor(theme::kBackground);
  named(u"playerControlsBackground"_s,
        view.add<ui::ImageView>(layout.playerControlsBackground, ui::Image::named(u"run_player_background"_s)));

  RunOutlets outlets;
  outlets.figures = new RunFigures(landscape);
  // The figures have already chosen their size in their constructor, so only the origin is given.
  outlets.figures->setOrigin(layout.figures);
  view.addSubview(outlets.figures);

  outlets.gpsIcon = named(u"gpsIcon"_s, view.add<GPSIconView>(layout.gpsIcon));
  // Shares the icon's frame and is added after it, so it lies on top and takes the touches that
  // the icon lets through.
  outlets.mapButton = named(u"mapButton"_s, addIconButton(view, layout.gpsIcon, {}, u"View Map"_s));

  outlets.lockButton = named(u"lockButton"_s, addIconButton(view, layout.lockButton, u"run_lock"_s, u"Lock Screen"_s));
  // Keeps the icon clear of the label: 24 for its two lines and 3 below them, 27 in all.
  outlets.lockButton->setPadding({0, 4, 0, kLockLabelHeight + kLockLabelBottomMargin});
  // For the portrait button at (218, 0), 100 by 52, the label lands at (232, 25) and measures 72
  // by 24, which leaves 3 free under it.
  const QRectF lockLabelFrame = layout.lockButton.adjusted(
      14, layout.lockButton.height() - kLockLabelHeight - kLockLabelBottomMargin, -14, -kLockLabelBottomMargin);
  outlets.lockLabel =
      named(u"lockLabel"_s, view.add<ui::Label>(lockLabelFrame, localized(u"PRESS TO LOCK SCREEN"_s),
                                                theme::boldFont(kLockLabelFontSize), theme::kSecondaryText));
  outlets.lockLabel->setAlignment(Qt::AlignHCenter);
  outlets.lockLabel->setNumberOfLines(2);
  // It says again what the button under it is named.
  outlets.lockLabel->setHiddenFromReader(true);

  outlets.prevButton =
      named(u"prevButton"_s, addIconButton(view, layout.prevButton, u"run_previous"_s, u"Previous Song"_s));
  outlets.runPauseButton = named(u"runPauseButton"_s, view.add<ui::Button>(layout.runPauseButton));
  outlets.runPauseButton->setFont(theme::boldFont(kRunPauseFontSize));
  outlets.nextButton = named(u"nextButton"_s, addIconButton(view, layout.nextButton, u"run_next"_s, u"Next Song"_s));
  return outlets;
}

}  // namespace velora::screens
