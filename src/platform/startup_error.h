#pragma once

#include <stdexcept>

#include <QString>

namespace velora::platform {

/// Why the program cannot start, in words for the user. `main` prints it and exits with status 2.
class StartupError : public std::runtime_error {
public:
  explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace velora::platform
