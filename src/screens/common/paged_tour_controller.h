#pragma once

#include "screens/common/multi_page_controller.h"

namespace velora::screens {

/// A tour to be presented: pages of a picture, a title and a text, with buttons to turn and to close them.
class PagedTourController : public MultiPageController {
protected:
  /// For `controllerForIndex`. The texts are localized already.
  ui::ScreenPtr makePage(int index, const QString& pictureName, const QString& title, const QString& text);

private:
  void addButtons(ui::View& page, int index);
  void addCounter(ui::View& page, int index) const;
};

}  // namespace velora::screens
