#include "ui/dialogs/alert_handler.h"

#include "ui/dialogs/alert.h"

namespace velora::ui {

void AlertHandler::show() const {
  const QStringList otherTitles = okButtonTitle.isEmpty() ? QStringList() : QStringList{okButtonTitle};
  // The alert is its own owner: the callback keeps the lifetime that guards it.
  const auto owner = std::make_shared<platform::Lifetime>();
  showAlert({title, message, cancelButtonTitle, otherTitles}, *owner, [owner, handler = *this](int buttonIndex) {
    const bool cancelled = buttonIndex == 0 && !handler.cancelButtonTitle.isEmpty();
    if (const auto& callback = cancelled ? handler.onCancel : handler.onOk) {
      callback();
    }
  });
}

}  // namespace velora::ui
