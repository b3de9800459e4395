#pragma once

namespace velora::ui {
class TextField;
}

namespace velora::screens {

/// Rules for text fields. Each takes one of the field's callbacks, so a field can have both.
struct TextFieldMonitor {
  /// Once the text has this many bytes of UTF-8, only changes that replace or delete something are allowed.
  static void limitNumberOfCharacters(ui::TextField& field, int length);
  static void resignFirstResponderOnReturn(ui::TextField& field);
};

}  // namespace velora::screens
