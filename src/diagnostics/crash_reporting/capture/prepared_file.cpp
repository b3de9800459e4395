#include "diagnostics/crash_reporting/capture/prepared_file.h"

#include <atomic>

#include <fcntl.h>
#include <unistd.h>

#include "diagnostics/signal_safe/raw_io.h"

namespace velora::crash_reporting {
namespace {

struct PreparedFile {
  std::string path;
  std::string bytes;
};

// Whoever takes the pointer out has the file to itself.
std::atomic<PreparedFile*> prepared = nullptr;

}  // namespace

void prepareFile(std::string path, std::string bytes) {
  delete prepared.exchange(new PreparedFile{std::move(path), std::move(bytes)});
}

void writePreparedFile() {
  PreparedFile* file = prepared.exchange(nullptr);
  if (!file) {
    return;
  }
  if (const int descriptor = open(file->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      descriptor >= 0) {
    signal_safe::writeAll(descriptor, file->bytes);
    close(descriptor);
  }
  // If a newer one has come meanwhile this one is lost, since a handler cannot free it.
  PreparedFile* none = nullptr;
  prepared.compare_exchange_strong(none, file);
}

}  // namespace velora::crash_reporting
