#pragma once

#include <optional>

#include "platform/tracked.h"
#include "ui/dialogs/dialog.h"

namespace velora::ui {

/// The buttons count from 0: the cancel button, if there is one, and then the others.
struct Alert {
  QString title;
  QString message;
  /// Answers Escape. Empty for none.
  QString cancelTitle;
  QStringList otherTitles;
  /// Shown under the message at its own height, such as a spinner or a text field. The alert takes it over.
  View* accessory = nullptr;
  /// Without a cancel button, the index of the button that Escape chooses, one that does nothing such as "Not Now".
  /// By default Escape chooses the only button, and otherwise waits for an answer.
  std::optional<int> escapeButton;
};

/// Tells the user something:
///
///     showAlert({localized(u"Route Missing"_s), message, localized(u"OK"_s)});
Dialog* showAlert(const Alert& alert);

/// Asks the user something. `onButton` runs when the alert has gone, unless its owner has gone before.
Dialog* showAlert(const Alert& alert, const platform::Lifetime& owner, std::function<void(int buttonIndex)> onButton);

}  // namespace velora::ui
