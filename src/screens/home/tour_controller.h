#pragma once

#include "screens/common/paged_tour_controller.h"

namespace velora::screens {

/// The introduction to the application, to be presented.
class TourController : public PagedTourController {
protected:
  int pageCount() const override;
  ui::ScreenPtr controllerForIndex(int index) override;
  void pageDidAppear(int index) override;
};

}  // namespace velora::screens
