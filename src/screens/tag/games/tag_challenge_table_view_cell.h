#pragma once

#include "screens/common/table/vl_cell_view.h"

namespace velora::screens {

/// The plain row of a game list: it is made and selected as any row of the application is, and keeps nothing of its
/// own. Unlike `TagChallengeCellView` it leaves its labels where they are laid out when the table starts editing.
class TagChallengeTableViewCell : public VLCellView {
public:
  using VLCellView::VLCellView;
};

}  // namespace velora::screens
