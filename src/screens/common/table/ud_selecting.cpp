/*
 * Finds out what is chosen on a screen without showing it. `ScreenClass` makes a fresh instance
 * and asks it, and by default that instance reads the user defaults under its own key.
 */
#include "screens/common/table/ud_selecting.h"

#include "platform/user_defaults.h"

namespace velora::screens {

platform::Value UDSelecting::storedValue() const {
  const QString key = userDefaultsKey();
  if (key.isEmpty()) {
    qWarning("class implementing UDSelecting returned nil userDefaultsKey: %s", typeid(*this).name());
    return {};
  }
  return platform::UserDefaults::standard().value(key);
}

QString ScreenClass::currentValueString() const {
  // The cast yields null for no screen as well as for one that is not `UDSelecting`, so one test
  // covers both.
  const auto screen = std::dynamic_pointer_cast<UDSelecting>(make());
  return screen ? screen->currentValueString() : QString();
}

ui::Image ScreenClass::currentImage() const {
  const auto screen = std::dynamic_pointer_cast<UDSelecting>(make());
  return screen ? screen->currentImage() : ui::Image();
}

}  // namespace velora::screens
