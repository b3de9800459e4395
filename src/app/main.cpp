#include <iostream>

#include <QApplication>

#include "app/application.h"
#include "app/display.h"
#include "app/startup_message.h"
#include "platform/instance_channel.h"
#include "platform/startup_error.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"

using velora::platform::InstanceChannel;
using velora::platform::Options;
using namespace Qt::StringLiterals;

namespace {

/// Another instance has the folder: it takes this start's links, unless it is another user's.
int handOver(const velora::platform::AlreadyRunning& running, const Options& options) {
  switch (InstanceChannel::handOver(running.channel, options.links)) {
    case InstanceChannel::HandOver::Taken:
      return 0;
    case InstanceChannel::HandOver::OtherUser:
      return velora::app::refuseStart(
          u"Velora is already running on %1 for another user; choose another --data-dir"_s.arg(running.folder));
    case InstanceChannel::HandOver::NoAnswer:
      break;
  }
  return velora::app::refuseStart(QString::fromStdString(running.what()));
}

/// Options that cannot be used are told as every other refusal is, in a window too: a start from the desktop's menu or
/// from a link has nowhere to print.
int refuseOptions(int argc, char** argv, const QString& message) {
  try {
    velora::app::prepareDisplay(std::nullopt);
  } catch (const velora::platform::StartupError&) {
    std::cerr << "velora: " << message.toStdString() << '\n';
    return 2;
  }
  const QApplication qt(argc, argv);
  velora::app::zoomDisplay(std::nullopt);
  const velora::platform::SystemRunLoop loop;
  return velora::app::refuseStart(message);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = Options::parse(argc, argv, Options::Program::Application);
  } catch (const velora::platform::StartupError& error) {
    return refuseOptions(argc, argv, QString::fromStdString(error.what()));
  }
  if (options.help) {
    std::cout << Options::usage(Options::Program::Application).toStdString();
    return 0;
  }
  try {
    velora::app::prepareDisplay(options.scale);
  } catch (const velora::platform::StartupError& error) {
    std::cerr << "velora: " << error.what() << '\n';
    return 2;
  }
  const QApplication qt(argc, argv);
  velora::app::zoomDisplay(options.scale);
  // The location service asks for permission by this name.
  QApplication::setDesktopFileName(QStringLiteral("velora"));
  velora::platform::SystemRunLoop loop;
  try {
    velora::app::Application application(options);
    application.launch();
    return QApplication::exec();
  } catch (const velora::platform::AlreadyRunning& running) {
    return handOver(running, options);
  } catch (const velora::platform::StartupError& error) {
    return velora::app::refuseStart(QString::fromStdString(error.what()));
  }
}
