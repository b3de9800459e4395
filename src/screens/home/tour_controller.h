#pragma once

#include "screens/common/multi_page_controller.h"

namespace velora::screens {

/// The introduction to the application, to be presented.
class TourController : public MultiPageController {
protected:
  int pageCount() const override;
  ui::ScreenPtr controllerForIndex(int index) override;
  void pageDidAppear(int index) override;

private:
  void addButtons(ui::View& page, int index);
  void addCounter(ui::View& page, int index) const;
};

}  // namespace velora::screens
