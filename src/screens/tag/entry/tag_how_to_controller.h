#pragma once

#include "screens/common/paged_tour_controller.h"

namespace velora::screens {

/// Three pages on how Tag is played, to be presented.
class TagHowToController : public PagedTourController {
public:
  void viewDidAppear(bool animated) override;

protected:
  int pageCount() const override;
  ui::ScreenPtr controllerForIndex(int index) override;
  void pageDidAppear(int index) override;
};

}  // namespace velora::screens
