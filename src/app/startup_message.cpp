#include "app/startup_message.h"

#include <iostream>

#include <QApplication>
#include <QRegularExpression>

#include "platform/text.h"
#include "platform/tracked.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/window.h"

namespace velora::app {

QString withOptionsKeptWhole(const QString& message) {
  // No line breaks beside a word joiner, which takes no room and says nothing.
  const QString joinedHyphen = QString(u'-') + QChar(0x2060);
  static const QRegularExpression option(u"(?<![\\w-])--\\w+(-\\w+)*"_s);
  QString kept;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& match : option.globalMatch(message)) {
    kept += message.sliced(from, match.capturedStart() - from);
    kept += match.captured().replace(u'-', joinedHyphen);
    from = match.capturedEnd();
  }
  return kept + message.sliced(from);
}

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
    ui::showAlert({u"Velora cannot start"_s, withOptionsKeptWhole(message), u"OK"_s}, lifetime,
                  [](int) { QApplication::quit(); });
    QApplication::exec();
  }
  return 2;
}

}  // namespace velora::app
