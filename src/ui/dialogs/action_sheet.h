#pragma once

#include <optional>

#include "platform/tracked.h"
#include "ui/dialogs/dialog.h"

namespace velora::ui {

/// The buttons count from 0 in the order in which they show: destructive, others, cancel. An empty title means none.
struct ActionSheet {
  QString title;
  QString destructiveTitle;
  QStringList otherTitles;
  /// Also answers Escape and a tap beside the sheet.
  QString cancelTitle;
  /// Without a cancel button, the index of the button that Escape chooses, one that does nothing. Without either,
  /// Escape closes the sheet and nothing is chosen.
  std::optional<int> escapeButton;
  /// What a screen reader calls a sheet without a title, which would be a dialog of no name: what it chooses for.
  QString spokenName;
};

/// Slides a choice up from the bottom. `onButton` runs when the sheet has gone with a choice, unless its owner has
/// gone before.
Dialog* showActionSheet(const ActionSheet& sheet, const platform::Lifetime& owner,
                        std::function<void(int buttonIndex)> onButton);

}  // namespace velora::ui
