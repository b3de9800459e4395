#pragma once

#include <memory>

#include "platform/shared.h"
#include "ui/shell/screen.h"

namespace velora::model {
class Challenge;
class Workout;
}  // namespace velora::model

namespace velora::screens {

class CCLoginNavigationControllerDelegate;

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
