#pragma once

#include <string>

namespace velora::crash_reporting {

/// Sets what `writePreparedFile` will write. From one thread only.
void prepareFile(std::string path, std::string bytes);

/// Safe in a signal handler of any thread.
void writePreparedFile();

}  // namespace velora::crash_reporting
