#pragma once

#include <stdexcept>
#include <string>

namespace velora::crash_reporting {

struct CrashError {
  static constexpr const char* kDomain = "CrashCaptureErrorDomain";
  enum class Code { OperatingSystem = 1, Decoding = 2 };

  Code code;
  std::string description;
  int posixError = 0;
};

/// The library has been misused.
class CrashCaptureException : public std::logic_error {
  using logic_error::logic_error;
};

/// The host gives the client nothing to know it by.
class CrashClientException : public std::runtime_error {
  using runtime_error::runtime_error;
};

}  // namespace velora::crash_reporting
