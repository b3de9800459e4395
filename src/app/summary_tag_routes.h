/*
 * Declares an implementation of SummaryTagScreens: two factories take the run and one the game,
 * each returning a screen, while the login delegate comes as a plain, non-owning pointer.
 */
#pragma once

#include "screens/history/summary/summary_links.h"

namespace velora::app {

/// Leads from a run's summary into Tag.
class SummaryTagRoutes : public screens::SummaryTagScreens {
public:
  ui::ScreenPtr makeTagGameTypeController(std::shared_ptr<model::Workout> run) override;
  ui::ScreenPtr makeTagPickGameController(std::shared_ptr<model::Workout> run) override;
  ui::ScreenPtr makeTagWhosInvitedController(std::shared_ptr<model::Challenge> game) override;
  screens::CCLoginNavigationControllerDelegate* loginDelegate() override;
};

}  // namespace velora::app
