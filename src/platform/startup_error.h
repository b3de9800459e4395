#pragma once

#include <stdexcept>

#include <QString>

namespace velora::platform {

/// Why the program cannot start, in words for the user. `main` prints it and exits with status 2.
class StartupError : public std::runtime_error {
public:
  explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Another instance of the program holds the data folder, `folder`. It listens at `channel` for what this start was
/// given.
class AlreadyRunning : public StartupError {
public:
  AlreadyRunning(const QString& message, QString folder, QString channel)
      : StartupError(message), folder(std::move(folder)), channel(std::move(channel)) {}

  QString folder;
  QString channel;
};

}  // namespace velora::platform
