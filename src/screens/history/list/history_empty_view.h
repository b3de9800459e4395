#pragma once

#include "ui/core/view.h"

namespace velora::ui {
class Spinner;
}

namespace velora::screens {

/// What History shows in place of an empty list: an invitation to run or, while runs may be on their way, a spinner.
class HistoryEmptyView : public ui::View {
public:
  HistoryEmptyView();

  void setWaiting(bool waiting);

protected:
  void layoutSubviews() override;

private:
  ui::View* invitation_;
  ui::Spinner* syncIndicator_;
};

}  // namespace velora::screens
