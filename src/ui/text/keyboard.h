#pragma once

#include "platform/notification_center.h"

namespace velora::ui {

// Posted when the editing of text begins and ends, with or without a keyboard on the screen, but not when it only
// passes from one field to the next.
inline constexpr platform::NotificationName kKeyboardWillShow{"KeyboardWillShow"};
inline constexpr platform::NotificationName kKeyboardDidShow{"KeyboardDidShow"};
inline constexpr platform::NotificationName kKeyboardWillHide{"KeyboardWillHide"};
inline constexpr platform::NotificationName kKeyboardDidHide{"KeyboardDidHide"};

/// What the system's keyboard covers of the screen, in points; 0 where the keyboard is a real one.
double keyboardHeight();

/// Ends the editing of whichever text is being edited.
void dismissKeyboard();

}  // namespace velora::ui
