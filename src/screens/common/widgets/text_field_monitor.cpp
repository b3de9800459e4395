#include "screens/common/widgets/text_field_monitor.h"

#include "ui/text/text_field.h"

namespace velora::screens {

void TextFieldMonitor::limitNumberOfCharacters(ui::TextField& field, int length) {
  field.shouldChange = [&field, length](const ui::TextChange& change) {
    return change.length > 0 || field.text().toUtf8().size() < length;
  };
}

void TextFieldMonitor::resignFirstResponderOnReturn(ui::TextField& field) {
  field.onReturn = [&field] { field.endEditing(); };
}

}  // namespace velora::screens
