/*
 * Sets up the last screen before a run: a heading from the stored mode and goal, a table for
 * music, terrain and cheers, and a footer button that starts the run. A Tag game has to be
 * attached before the view loads, since the heading is laid out once at that point, while the rows
 * are built anew at each appearance. The cheers setting follows the Facebook session: it goes off
 * when the screen appears without one, and when a test request fails.
 */
#include "screens/home/workouts_controller.h"

#include "model/format/goal_text.h"
#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/settings/settings.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/localization.h"
#include "platform/music/music_player.h"
#include "platform/text.h"
#include "screens/home/challenge_me_controller.h"
#include "screens/home/workout_type_controller.h"
#include "screens/routes.h"
#include "screens/settings/choices/choice_controllers.h"
#include "screens/settings/music/music_table_controller.h"
#include "screens/share/cheers/cheers_instructions.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/facebook_connector.h"
#include "services/music/stored_music.h"
#include "services/remote/device_abilities.h"
#include "ui/controls/button.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using facebook::FacebookConnector;
using model::VLDoMoreMode;
using model::VLWorkoutMode;
using platform::localized;
using platform::UserDefaults;

// The strip above the table. The frames below have to fit into it: the detail and the goal both
// end at 90.
constexpr double kHeaderHeight = 92;
constexpr QRectF kIconFrame{16, 22, 56, 56};
constexpr QRectF kRunTypeFrame{86, 22, 222, 32};
constexpr QRectF kDetailFrame{86, 54, 222, 36};
constexpr double kRunTypeFontSize = 26;
constexpr double kDetailFontSize = 15;
constexpr double kGoalFontSize = 24;
/// With a goal the heading has three lines, and starts this much higher.
constexpr double kGoalLift = 13;
constexpr QRectF kGoalFrame{86, 60, 222, 30};
// The button ends at 12 + 54 = 66, which leaves 4 points beneath it.
constexpr double kFooterHeight = 70;
// Centred in a table 320 points wide: 9 + 302 leaves 9 on the right.
constexpr QRectF kContinueFrame{9, 12, 302, 54};
constexpr double kContinueFontSize = 22;

QString challengeMeDetail() {
  const VLDoMoreMode mode = model::currentDoMoreMode();
  // Beating a run takes a second setting, which says what run to beat, and its name fills the
  // "%@". The other modes borrow the title of their row, so the wording is the same in both
  // places.
  if (mode == VLDoMoreMode::BeatRun) {
    return platform::stringWithFormat(localized(u"Beat your %@"_s),
                                      model::stringForVLDoMoreBeatMode(model::currentBeatMode()));
  }
  return titleOfChallengeMeRow(mode);
}

void warnOnceOfMissingGPS() {
  UserDefaults& defaults = UserDefaults::standard();
  // A device with GPS returns here without setting the flag, so the flag stands for a warning that
  // was really given.
  if (remote::hasGPS() || defaults.boolean(model::kUDiPodAlertShown)) {
    return;
  }
  ui::showAlert({localized(u"iPod touch compatibility"_s),
                 localized(u"The GPS functionality of an iPhone is needed to fully experience the mapping features of "
                           "this app."_s),
                 localized(u"OK"_s)});
  defaults.set(model::kUDiPodAlertShown, true);
}

}  // namespace

WorkoutsController::WorkoutsController() : ArrayTableController(localized(u"Run Setup"_s), kVLTableStyleMedium) {}

void WorkoutsController::passChallenge(std::shared_ptr<model::Challenge> challenge) {
  // The heading and its icon read the mode from the settings, so the game's type has to be stored
  // there. The challenge must not be null, and it is read before the move on the next line empties
  // the pointer.
  UserDefaults::standard().set(model::kUDWorkoutMode, challenge->getVLChallengeType());
  challengeWeAttached_ = std::move(challenge);
}

void WorkoutsController::startRun() {
  // Without an attached game the last argument is a null pointer.
  Routes::shared().presentRunController(true, false, 0, challengeWeAttached_);
}

void WorkoutsController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  // Only the top edge moves down, so the heading lies outside the table and does not scroll with
  // it.
  tableView().setFrame(view().bounds().adjusted(0, kHeaderHeight, 0, 0));
  // Music that is already playing replaces the stored choice. This happens before `viewWillAppear`
  // builds the rows, so the music row starts out with it.
  if (platform::MusicPlayer::shared().playbackState() == platform::PlaybackState::Playing) {
    UserDefaults::standard().set(model::kUDMusicMode, model::VLMusicMode::NowPlaying);
  }
  layOutHeader();
  // Without multitasking the application starts afresh after it has been left, and this screen with it.
  if (platform::Device::current().facts().isMultitaskingSupported) {
    // The session can end while another application is in front, so it is checked again on the
    // return.
    observations_.add(platform::kApplicationDidBecomeActive, [this] { disableFacebookCheerIfSignedOut(); });
  }
  // Without a session the request would open the sign-in, for a switch that is about to go off.
  if (UserDefaults::standard().boolean(model::kUDFacebookCheer) &&
      FacebookConnector::sharedInstance().isSessionValid()) {
    testFacebookRequests();
  }
}

// Only a Challenge Me run fills in `goal`. The empty string in the other cases is what tells
// `layOutHeader` to use the layout without a goal.
WorkoutsController::Heading WorkoutsController::heading() const {
  switch (model::currentWorkoutMode()) {
    case VLWorkoutMode::Basic:
      return {localized(u"Basic Run"_s), model::descriptionForVLWorkoutMode(VLWorkoutMode::Basic)};
    case VLWorkoutMode::Distance:
      return {localized(u"Distance Run"_s), model::stringForVLDistance(model::currentRunDistance())};
    case VLWorkoutMode::Time:
      return {localized(u"Time Run"_s), model::stringForVLDuration(model::currentRunDuration())};
    case VLWorkoutMode::ChallengeMe:
      return {localized(u"Challenge Me"_s), challengeMeDetail(), model::stringForCurrentDoMoreGoal()};
    default:
      // Other stored modes, such as those of the Tag games, take their texts from the attached
      // game. With none attached, the heading stays blank.
      return challengeWeAttached_
                 ? Heading{challengeWeAttached_->textChallengeName(), challengeWeAttached_->textChallengeDescription()}
                 : Heading{};
  }
}

void WorkoutsController::layOutHeader() {
  const auto addLabel = [this](const QString& name, const QRectF& frame, const QString& text, const QFont& font) {
    auto* label = view().add<ui::Label>(frame, text, font);
    label->setObjectName(name);
    label->setShrinksToFit(theme::kCaptionFontSize);
    return label;
  };
  const auto [runType, detail, goal] = heading();
  // Only the first two labels are lifted. With a goal, the run type then spans 9 to 41 and the
  // detail 41 to 77, above a goal that keeps its place at 60.
  const QPointF lift(0, goal.isEmpty() ? 0 : -kGoalLift);

  // The picture comes from the list of run types, so both screens show the same one for a mode.
  // The controller made for it lasts only for this statement.
  view()
      .add<ui::ImageView>(kIconFrame, WorkoutTypeController().imageForValue(model::currentWorkoutMode()),
                          ui::ContentMode::AspectFit)
      ->setObjectName(u"runTypeIcon"_s);
  addLabel(u"runTypeLabel"_s, kRunTypeFrame.translated(lift), runType, theme::boldFont(kRunTypeFontSize));
  ui::Label* sublabel =
      addLabel(u"runTypeSublabel"_s, kDetailFrame.translated(lift), detail, theme::font(kDetailFontSize));
  sublabel->setTextColor(theme::kSecondaryText);
  // Aligned to the top, a single line sits right under the run type and not in the middle of its
  // 36 points.
  sublabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // With a goal, a second line would run into the goal's label, because the two frames overlap.
  sublabel->setNumberOfLines(goal.isEmpty() ? 2 : 1);
  // Added in every case, with an empty text when there is no goal.
  addLabel(u"runValueLabel"_s, kGoalFrame, goal, theme::figureFont(kGoalFontSize))->setTextColor(theme::kAccent);
}

void WorkoutsController::viewWillAppear(bool /*animated*/) {
  music::correctUserDefaultPlaylistMode();
  // The music row names the playlist, which the library may find gone. Not beneath the playlist choice, though,
  // where the mode already says "Playlist" before one is picked.
  music::followLibrary(observations_, [this] {
    // The order matters: the second call makes the correction as well as reporting it, so it must
    // not run while another screen covers this one.
    if (isShowing() && music::correctUserDefaultPlaylistMode()) {
      setupRows();
    }
  });
  // Comes before `setupRows`, so the rows are built from the corrected setting.
  disableFacebookCheerIfSignedOut();
  setupRows();
}

void WorkoutsController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"run_setup"_s);
  // The flag limits the instructions to one appearance. On a first visit without GPS, the warning
  // below is asked for in the same call, after them.
  if (UserDefaults& defaults = UserDefaults::standard(); !defaults.boolean(model::kUDCheersInstructionsShown)) {
    present(std::make_shared<CheersInstructions>());
    defaults.set(model::kUDCheersInstructionsShown, true);
  }
  warnOnceOfMissingGPS();
}

void WorkoutsController::setupRows() {
  // The first two rows lead to a screen, while the last is a switch with none behind it.
  // `configureCell` tells them apart by that.
  setRows({DDRow::withValue(model::kUDMusicMode, ScreenClass::of<MusicTableController>()),
           DDRow::withValue(model::kUDRunMode, ScreenClass::of<RunTerrainController>()),
           DDRow::withBool(localized(u"Get Cheers"_s), model::kUDFacebookCheer)});
}

void WorkoutsController::boolSwitchedForRow(const DDRow& /*row*/) {
  // The row needs no look, since cheers are the only switch in `setupRows`. The setting already
  // holds the new value here: switching off needs no more work, and without a connection the
  // switch stays on untested.
  if (!UserDefaults::standard().boolean(model::kUDFacebookCheer) || !remote::hasConnectivity()) {
    return;
  }
  FacebookConnector& connector = FacebookConnector::sharedInstance();
  if (connector.isSessionValid()) {
    testFacebookRequests();
  } else {
    // The sign-in can outlast this screen. The guard keeps its callback from reaching a controller
    // that is gone.
    connector.signinAndDo({}, lifetime().guard([this] { disableFacebookCheer(); }));
    analytics::trackPageName(u"run_setup>facebook>signin"_s);
  }
}

/// A token that has gone bad is better found now than in mid-run.
void WorkoutsController::testFacebookRequests() {
  // The request is made for its outcome alone, and the id is not used. An error of whatever kind
  // turns the switch off.
  FacebookConnector::sharedInstance().getUserId()->onFailure(
      lifetime().guard([this](const auto& /*error*/) { disableFacebookCheer(); }));
}

void WorkoutsController::disableFacebookCheer() {
  setBool(model::kUDFacebookCheer, false);
}

void WorkoutsController::disableFacebookCheerIfSignedOut() {
  // Works in one direction only: a valid session does not turn cheers back on.
  if (!FacebookConnector::sharedInstance().isSessionValid()) {
    disableFacebookCheer();
  }
}

void WorkoutsController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  cell.detailLabel().setText(row.drillDownClass.currentValueString());
  // A row with a screen shows that screen's current picture, and the switch has a fixed one.
  cell.iconView().setImage(row.drillDownClass ? row.drillDownClass.currentImage()
                                              : ui::Image::named(u"run_summary_facebook.png"_s));
}

std::unique_ptr<ui::View> WorkoutsController::viewForFooter(ui::TableView& table, int /*section*/) {
  auto footer = std::make_unique<ui::View>();
  footer->setSize({table.bounds().width(), kFooterHeight});
  auto* button =
      footer->add<ui::Button>(kContinueFrame, localized(u"Continue"_s), ui::ButtonStyle::Go, [this] { startRun(); });
  button->setObjectName(u"continueButton"_s);
  button->setFont(theme::boldFont(kContinueFontSize));
  return footer;
}

std::optional<double> WorkoutsController::heightForFooter(ui::TableView& /*table*/, int /*section*/) {
  // Has to equal the height that `viewForFooter` gives its view, or the two would disagree about
  // the room for the button.
  return kFooterHeight;
}

}  // namespace velora::screens
