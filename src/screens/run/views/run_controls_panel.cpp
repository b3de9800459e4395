/*
 * Builds the controls for one state of the run, reading the session once in the constructor and
 * keeping no reference to it. A paused or unstarted run gets music and ending, and a running one
 * gets feedback, with the BoostSong beside it when there is one. Only the progress and the song
 * title can change afterwards, through the two setters, so a change of state needs a new panel.
 */
#include "screens/run/views/run_controls_panel.h"

#include "model/format/setting_names.h"
#include "model/settings/goals.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_progress_view.h"
#include "screens/run/state/run_session.h"
#include "screens/run/views/run_layout.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

using platform::localized;
using ui::ButtonStyle;
namespace theme = ui::theme;

constexpr double kActionFontSize = 16;

}  // namespace

RunControlsPanel::RunControlsPanel(RunSession& session, bool landscape, const Actions& actions) {
  const music::MusicManager& music = session.musicManager();
  // The frames and the choice of buttons below both depend on musicEnabled(), so they agree only
  // for as long as that answer holds; turning the music on calls for a new panel.
  const RunLayout layout = runLayout(landscape, music.musicEnabled());

  auto* workoutModeLabel = add<ui::Label>(
      layout.workoutModeLabel, model::localizedWorkoutLabel(session.goal().workoutMode), theme::mediumFont());
  workoutModeLabel->setObjectName(u"workoutModeLabel"_s);
  workoutModeLabel->setAlignment(Qt::AlignHCenter);
  workoutModeLabel->setShrinksToFit(theme::kCaptionFontSize);

  progressView_ = add<VLProgressView>(layout.progressView);
  progressView_->setObjectName(u"progressView"_s);
  // The bar is made even without a goal and merely hidden, so setProgress can be called whatever
  // the goal is.
  progressView_->setVisible(model::currentRunHasGoal());

  songTitleLabel_ = add<ui::Label>(layout.songTitleLabel, music.nowPlayingTitle(),
                                   theme::mediumFont(theme::kDetailFontSize), theme::kSecondaryText);
  songTitleLabel_->setObjectName(u"songTitleLabel"_s);
  songTitleLabel_->setAlignment(Qt::AlignHCenter);
  songTitleLabel_->setVisible(music.musicEnabled());

  QString name;
  if (!session.running()) {
    name = u"RunControlsNotRunning"_s;
    addAction(layout.leftAction, u"changeMusicButton"_s, u"Change Music"_s, ButtonStyle::Normal, actions.changeMusic);
    // Ending a run that is too short deletes it, which is why the button then says Cancel and
    // takes the destructive style.
    addAction(layout.rightAction, u"endWorkoutButton"_s,
              session.workoutIsValid() ? u"End Workout"_s : u"Cancel Workout"_s,
              session.workoutIsValid() ? ButtonStyle::Primary : ButtonStyle::Destructive, actions.endWorkout);
  } else if (music.musicEnabled() && music.hasBoostsong()) {
    // The pair needs both the music and a BoostSong. Otherwise feedback stands alone in
    // onlyAction, which in portrait is 296 wide instead of 143 and in landscape is the right-hand
    // place.
    name = u"RunControlsRunning"_s;
    addAction(layout.leftAction, u"feedbackButton"_s, u"Voice Feedback"_s, ButtonStyle::Normal, actions.feedback);
    addAction(layout.rightAction, u"boostsongButton"_s, u"BoostSong"_s, ButtonStyle::Normal, actions.boostsong)
        ->setImage(ui::Image::named(u"run_boostsong"_s));
  } else {
    name = u"RunControlsRunningNoBoostsong"_s;
    addAction(layout.onlyAction, u"feedbackButton"_s, u"Voice Feedback"_s, ButtonStyle::Normal, actions.feedback);
  }
  setObjectName(landscape ? name + u"Landscape"_s : name);
  // The panel covers the screen, and its parts lie among the figures and the player's buttons: a screen reader meets
  // them where they stand, from the top, rather than all of them first.
  setFoldedForReader(true);
}

ui::Button* RunControlsPanel::addAction(const QRectF& frame, const QString& name, const QString& title,
                                        ButtonStyle style, std::function<void()> action) {
  // The title arrives as an untranslated key and is localized here, while the object name stays
  // the same in every language.
  auto* button = add<ui::Button>(frame, localized(title), style, std::move(action));
  button->setObjectName(name);
  button->setFont(theme::mediumFont(kActionFontSize));
  return button;
}

void RunControlsPanel::setProgress(double progress) {
  progressView_->setProgress(progress);
}

void RunControlsPanel::setSongTitle(const QString& title) {
  songTitleLabel_->setText(title);
}

}  // namespace velora::screens
