#pragma once

#include "ui/text/text_view.h"

namespace velora::screens {

/// A text view for a note: it shows a placeholder while empty, and the return key ends the editing without being typed.
/// The callbacks of `ui::TextInput` are the owner's, except that `shouldChangeText` stands in for `shouldChange`.
class PlaceholderTextView : public ui::TextView {
public:
  explicit PlaceholderTextView(const QString& placeholderText = {});

  std::function<bool(const ui::TextChange&)> shouldChangeText;
};

}  // namespace velora::screens
