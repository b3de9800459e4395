#include "screens/tag/games/tag_challenge_cell_view.h"

#include "ui/core/animation.h"

namespace velora::screens {
namespace {

// What the title leaves of the row's width.
constexpr double kRoomAtRest = 100;
constexpr double kRoomWhileEditing = 130;
// As long as the delete controls take to slide in, so that the text makes way beside them.
constexpr double kTransitionSec = 0.3;

}  // namespace

void TagChallengeCellView::editingChanged() {
  VLCellView::editingChanged();
  if (!overrideTransitioning_) {
    return;
  }
  ui::animate(*this, kTransitionSec, [this] {
    if (ui::View* marker = viewWithTag(kMarkerTag)) {
      marker->setAlpha(isConfirmingDeletion() ? 0 : 1);
    }
    if (!isConfirmingDeletion()) {
      titleLabel().setSize({width() - (isEditing() ? kRoomWhileEditing : kRoomAtRest), titleLabel().frame().height()});
    }
  });
}

}  // namespace velora::screens
