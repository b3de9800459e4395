#pragma once

#include <memory>

#include "platform/shared.h"
#include "ui/shell/screen.h"

namespace velora::model {
class Challenge;
}

namespace velora::screens {

class CCLoginNavigationControllerDelegate;

/// What a screen asks of the application, and of the areas that it cannot link because they link it.
class Routes : public platform::Shared<Routes> {
public:
  virtual ~Routes() = default;

  /// Whether the in-run screen is up, or about to be.
  virtual bool inRun() const = 0;
  /// Opens the in-run screen after the delay. With a Tag game, the run counts for that game.
  virtual void presentRunController(bool animated, bool autoResume, double delaySec,
                                    std::shared_ptr<model::Challenge> challenge = nullptr) = 0;
  /// Closes it and, after a run worth keeping, has its summary follow once Home has appeared.
  virtual void dismissRunController() = 0;
  virtual void homeControllerDidAppearPostRun() = 0;

  virtual ui::TabScreen& tabBarController() = 0;
  /// The root of the Settings tab, as the delegate that every login screen takes.
  virtual CCLoginNavigationControllerDelegate& settingsController() = 0;
  /// Takes the Home tab back to its root; `popHome` also selects it.
  virtual void clearHomeStack() = 0;
  virtual void popHome() = 0;
  virtual void clearHistoryStack() = 0;
  /// `clearHomeStack`, if Challenge Me is on that stack.
  virtual void popChallengeMe() = 0;
  virtual void goToNewRun() = 0;
  /// Answers whether the game is being shown or fetched.
  virtual bool openChallengeWithID(qint64 challengeID) = 0;
  virtual void presentVeloraWeb() = 0;

  /// Shows the number of runs not yet uploaded on the History tab.
  virtual void updateBadges() = 0;
  /// Pulls the user's runs, and once more if that leaves none where there were some.
  virtual void syncRunsFromServer() = 0;
  virtual void sendPushSettings() = 0;
  virtual void deleteAllTagData() = 0;

  /// The run set-up screen, for a Tag game when one is given.
  virtual ui::ScreenPtr makeWorkoutsController(std::shared_ptr<model::Challenge> challenge = nullptr) = 0;
  virtual bool isWorkoutsController(const ui::Screen& screen) const = 0;
  virtual ui::ScreenPtr makeWorkoutTypeController() = 0;
  virtual ui::ScreenPtr makeTourController() = 0;
  virtual ui::ScreenPtr makeTagHowToController() = 0;
};

}  // namespace velora::screens
