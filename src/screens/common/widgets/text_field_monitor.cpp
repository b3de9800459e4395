/*
 * Puts a rule on a text field by filling one of the field's callbacks, and keeps the rule's key as
 * a dynamic property, by which monitoringTextField later finds it.
 */
#include "screens/common/widgets/text_field_monitor.h"

#include "ui/text/text_field.h"

namespace velora::screens {

void TextFieldMonitor::monitorTextField(ui::TextField& field, const platform::Value& property, QByteArrayView key) {
  // Noted on the field itself, so that nothing outlives it.
  field.setProperty(key.toByteArray(), true);
  if (key == kLimitKey) {
    field.shouldChange = [&field, length = property.toInt()](const ui::TextChange& change) {
      // Bytes are counted, not characters: with a limit of 5, "café" leaves no room for an
      // insertion, as é takes two bytes.
      return change.length > 0 || field.text().toUtf8().size() < length;
    };
  } else if (key == kResignKey) {
    field.onReturn = [&field] { field.endEditing(); };
  }
}

bool TextFieldMonitor::monitoringTextField(const ui::TextField& field, QByteArrayView key) {
  return field.dynamicPropertyNames().contains(key.toByteArray());
}

void TextFieldMonitor::limitNumberOfCharacters(ui::TextField& field, int length) {
  monitorTextField(field, length, kLimitKey);
}

void TextFieldMonitor::resignFirstResponderOnReturn(ui::TextField& field) {
  monitorTextField(field, true, kResignKey);
}

}  // namespace velora::screens
