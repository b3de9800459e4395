#include <iostream>

#include <QApplication>

#include "app/application.h"
#include "app/display.h"
#include "platform/startup_error.h"
#include "platform/system_run_loop.h"

using velora::platform::Options;

int main(int argc, char** argv) try {
  const Options options = Options::parse(QStringList(argv + 1, argv + argc), Options::Program::Application);
  if (options.help) {
    std::cout << Options::usage(Options::Program::Application).toStdString();
    return 0;
  }
  velora::app::prepareDisplay(options.scale);
  const QApplication qt(argc, argv);
  velora::app::zoomDisplay(options.scale);
  // The location service asks for permission by this name.
  QApplication::setDesktopFileName(QStringLiteral("velora"));
  velora::platform::SystemRunLoop loop;
  velora::app::Application application(options);
  application.launch();
  return QApplication::exec();
} catch (const velora::platform::StartupError& error) {
  std::cerr << "velora: " << error.what() << '\n';
  return 2;
}
