#pragma once

#include <array>
#include <string_view>

#include "diagnostics/signal_safe/fixed_text.h"
#include "diagnostics/signal_safe/raw_io.h"

namespace velora::crash_reporting {

/// Writes one line to standard error, from a signal handler.
template <typename... Pieces>
void printDiagnostic(const Pieces&... pieces) {
  const signal_safe::FixedText<126> line("[CrashReport] ", pieces...);
  signal_safe::writeAll(2, signal_safe::FixedText<127>(line.view(), "\n").view());
}

/// A small buffer over a descriptor, with a limit to all that it takes.
class AsyncFile {
public:
  /// A limit of 0 is none.
  AsyncFile(int descriptor, std::size_t limit) : descriptor_(descriptor), limit_(limit) {}

  /// Writes nothing of what would pass the limit.
  bool write(std::string_view bytes);
  bool flush();
  bool close();

  std::size_t bytesLeft() const { return limit_ == 0 ? SIZE_MAX : limit_ - accepted_; }

private:
  bool writeOut(std::string_view bytes) const;

  int descriptor_;
  std::size_t limit_;
  std::size_t accepted_ = 0;
  std::size_t buffered_ = 0;
  std::array<char, 256> buffer_;
};

}  // namespace velora::crash_reporting
