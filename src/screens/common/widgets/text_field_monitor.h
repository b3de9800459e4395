#pragma once

#include "platform/value.h"

namespace velora::ui {
class TextField;
}

namespace velora::screens {

/// Rules for text fields. Each takes one of the field's callbacks, so a field can have both.
struct TextFieldMonitor {
  /// The keys of the rules. The first takes the limit; of the second only its presence counts.
  static constexpr const char* kLimitKey = "limitNumberCharacters";
  static constexpr const char* kResignKey = "resignResponder";

  static void monitorTextField(ui::TextField& field, const platform::Value& property, QByteArrayView key);
  static bool monitoringTextField(const ui::TextField& field, QByteArrayView key);

  /// Once the text has this many bytes of UTF-8, only changes that replace or delete something are allowed.
  static void limitNumberOfCharacters(ui::TextField& field, int length);
  static void resignFirstResponderOnReturn(ui::TextField& field);
};

}  // namespace velora::screens
