#pragma once

#include "screens/common/table/vl_cell_view.h"

namespace velora::screens {

/// A row of the game lists and of the invite list. Its text keeps clear of the controls that delete it.
class TagChallengeCellView : public VLCellView {
public:
  /// Give this tag to a view that would be in the way of the "Delete" button.
  static constexpr int kMarkerTag = 140;

  using VLCellView::VLCellView;

  /// Turned on, the title narrows in edit mode, and the marker fades while "Delete" shows.
  void setOverrideTransitioning(bool overrides) { overrideTransitioning_ = overrides; }

protected:
  void editingChanged() override;

private:
  bool overrideTransitioning_ = false;
};

}  // namespace velora::screens
