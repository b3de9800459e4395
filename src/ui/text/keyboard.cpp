/*
 * Reads the on-screen keyboard's height from Qt, and ends the current input's editing unless its
 * callback refuses.
 */
#include "ui/text/keyboard.h"

#include <QInputMethod>

#include "ui/text/text_input.h"

namespace velora::ui {

double keyboardHeight() {
  return QGuiApplication::inputMethod()->keyboardRectangle().height();
}

void dismissKeyboard() {
  if (TextInput* input = TextInput::current()) {
    input->endEditing();
  }
}

}  // namespace velora::ui
