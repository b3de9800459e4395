#include "diagnostics/crash_reporting/capture/async_file.h"

#include <unistd.h>

namespace velora::crash_reporting {

bool AsyncFile::write(std::string_view bytes) {
  if (bytes.size() > bytesLeft()) {
    return false;
  }
  accepted_ += bytes.size();
  if (buffered_ + bytes.size() > buffer_.size() && !flush()) {
    return false;
  }
  if (bytes.size() > buffer_.size()) {
    return writeOut(bytes);
  }
  buffered_ += bytes.copy(buffer_.data() + buffered_, bytes.size());
  return true;
}

bool AsyncFile::flush() {
  return writeOut({buffer_.data(), std::exchange(buffered_, 0)});
}

bool AsyncFile::close() {
  const bool flushed = flush();
  if (::close(descriptor_) != 0) {
    printDiagnostic("Error closing file: ", signal_safe::lastErrorText());
    return false;
  }
  return flushed;
}

bool AsyncFile::writeOut(std::string_view bytes) const {
  const bool written = signal_safe::writeAll(descriptor_, bytes);
  if (!written) {
    printDiagnostic("Error occured writing to crash log: ", signal_safe::lastErrorText());
  }
  return written;
}

}  // namespace velora::crash_reporting
