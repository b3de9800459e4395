/*
 * Starts the script driver or prints its help. The try block is main's whole body, so a
 * StartupError from reading the options or from running the script ends as one message and
 * kCannotStart.
 */
#include <iostream>

#include "platform/startup_error.h"
#include "tools/drive/session.h"
#include "tools/drive/supervisor.h"

using velora::platform::Options;

int main(int argc, char** argv) try {
  const Options options = Options::parse(argc, argv, Options::Program::Driver);
  if (options.help) {
    std::cout << Options::usage(Options::Program::Driver).toStdString() << '\n'
              << velora::drive::Session::commandList().toStdString();
    return 0;
  }
  return velora::drive::runScript(options);
} catch (const velora::platform::StartupError& error) {
  std::cerr << "velora-drive: " << error.what() << '\n';
  return velora::drive::kCannotStart;
}
