#pragma once

#include <functional>
#include <memory>

#include "platform/shared.h"
#include "ui/shell/screen.h"

namespace velora::model {
class Challenge;
class Workout;
}  // namespace velora::model

namespace velora::screens {

class CCLoginNavigationControllerDelegate;

class RunShareDelegate : public virtual platform::Tracked {
public:
  virtual void presentShareScreen(ui::ScreenPtr screen) = 0;
  /// The screen has dismissed itself.
  virtual void shareScreenDidDismiss() = 0;
  virtual void postFailedWithErrorTitle(const QString& title, const QString& description) = 0;
};

/// Posts one run, having the runner sign in to the network if need be.
class RunShareHandler {
public:
  virtual ~RunShareHandler() = default;

  virtual void setDelegate(RunShareDelegate* delegate) = 0;
  virtual void shareToFacebook() = 0;
  /// By hand the runner sees the text first; otherwise it is posted at once.
  virtual void shareToTwitterManually(bool manually) = 0;
};

/// What the summaries need of the social networks. While nobody owns one, they offer no sharing.
class SummarySharing : public platform::Shared<SummarySharing> {
public:
  using Run = std::shared_ptr<model::Workout>;

  virtual ~SummarySharing() = default;

  virtual std::unique_ptr<RunShareHandler> makeShareHandler(Run run) = 0;
  /// The list of the run's cheers, set up as after a run.
  virtual ui::ScreenPtr makeCheersController(Run run) = 0;
  /// Both tell the runner of a failure themselves, and call back only after a post.
  virtual void postToFacebook(const QString& message, Run run, std::function<void()> didPost) = 0;
  virtual void displayTweet(ui::Screen& presenter, Run run, std::function<void()> didPost) = 0;
};

/// The screens of the Tag game to which a summary leads. While nobody owns one, the summaries offer no game.
class SummaryTagScreens : public platform::Shared<SummaryTagScreens> {
public:
  virtual ~SummaryTagScreens() = default;

  virtual ui::ScreenPtr makeTagGameTypeController(std::shared_ptr<model::Workout> run) = 0;
  virtual ui::ScreenPtr makeTagPickGameController(std::shared_ptr<model::Workout> run) = 0;
  virtual ui::ScreenPtr makeTagWhosInvitedController(std::shared_ptr<model::Challenge> game) = 0;
  /// Who hears of a sign-in that was made in order to play.
  virtual CCLoginNavigationControllerDelegate* loginDelegate() = 0;
};

}  // namespace velora::screens
