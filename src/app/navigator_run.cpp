#include "app/navigator.h"

namespace velora::app {

bool Navigator::inRun() const {
  return false;
}

void Navigator::presentRunController(bool, bool, double, std::shared_ptr<model::Challenge>) {}

void Navigator::dismissRunController() {
  updateBadges();
}

void Navigator::homeControllerDidAppearPostRun() {}

}  // namespace velora::app
