#include "screens/tag/games/tag_challenge_cell_view.h"

namespace velora::screens {
namespace {

// What the title leaves of the row's width.
constexpr double kRoomAtRest = 100;
constexpr double kRoomWhileEditing = 130;

}  // namespace

void TagChallengeCellView::editingChanged() {
  VLCellView::editingChanged();
  if (!overrideTransitioning_) {
    return;
  }
  if (ui::View* marker = viewWithTag(kMarkerTag)) {
    marker->setAlpha(isConfirmingDeletion() ? 0 : 1);
  }
  if (!isConfirmingDeletion()) {
    titleLabel().setSize({width() - (isEditing() ? kRoomWhileEditing : kRoomAtRest), titleLabel().frame().height()});
  }
}

}  // namespace velora::screens
