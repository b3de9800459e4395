#include "app/startup_message.h"

#include <iostream>

#include <QApplication>

#include "platform/text.h"
#include "platform/tracked.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/window.h"

namespace velora::app {

bool hasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return platform != u"offscreen" && platform != u"minimal";
}

int refuseStart(const QString& message) {
  std::cerr << "velora: " << message.toStdString() << '\n';
  if (hasDisplay()) {
    // The services that would translate it are what could not start.
    const platform::Lifetime lifetime;
    ui::Window window;
    window.setWindowTitle(u"Velora"_s);
    window.show();
    ui::showAlert({u"Velora cannot start"_s, message, u"OK"_s}, lifetime, [](int) { QApplication::quit(); });
    QApplication::exec();
  }
  return 2;
}

}  // namespace velora::app
