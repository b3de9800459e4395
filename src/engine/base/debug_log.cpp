#include "engine/base/debug_log.h"

#include <array>
#include <cstdio>

#include "engine/base/engine_file.h"
#include "engine/base/host.h"
#include "engine/base/persistent_store.h"
#include "engine/base/text_conversion.h"

namespace velora::engine {

namespace {

constexpr std::string_view kNumberStoreName = "englog.pdb";
constexpr std::string_view kNumberKey = "logNo";
constexpr std::size_t kLongestLine = 255;
constexpr std::size_t kSeparatorWidth = 63;
// Together these hold the log to about 50 MiB.
constexpr std::uint64_t kFullFileBytes = 5 * std::uint64_t{1024} * 1024;
constexpr std::uint32_t kFilesKept = 10;

}  // namespace

DebugLog::DebugLog(Host& host) : host_(host), folder_(host.folders().documents) {}

void DebugLog::logDebug(std::string_view message) {
  std::string line = formatTimeOfDay(host_.nowUtcSec() + host_.localTimeOffsetSec()) + " | ";
  line += message.substr(0, kLongestLine - line.size() - 1);
  line += '\n';
  host_.writeLog(line);
  appendToFile(line);
}

void DebugLog::appendToFile(std::string_view line) {
  if (!fileNumber_) {
    beginRun();
  }
  EngineFile file = openCurrentFile();
  if (file.getSize() > kFullFileBytes) {
    rotate();
    file = openCurrentFile();
  }
  file.write(bytesOf(line));
}

void DebugLog::beginRun() {
  PersistentStore numbers;
  numbers.open(folder_ / kNumberStoreName);
  fileNumber_ = numbers.getUInt(kNumberKey);

  const double now = host_.nowUtcSec();
  const std::string separator = std::string(kSeparatorWidth, '-') + '\n';
  const std::string title = "Run Instance Log Started " + formatCalendarTime(now) + " (" +
                            std::to_string(static_cast<std::int64_t>(now)) + ")\n";
  openCurrentFile().write(bytesOf(separator + separator + title + separator));
}

void DebugLog::rotate() {
  PersistentStore numbers;
  numbers.open(folder_ / kNumberStoreName);
  const std::uint32_t next = (numbers.keyExists(kNumberKey) ? numbers.getUInt(kNumberKey) : *fileNumber_) + 1;
  numbers.setUInt(kNumberKey, next);
  numbers.commit();
  if (next >= kFilesKept) {
    deleteFile(filePath(next - kFilesKept));
  }
  fileNumber_ = next;
}

EngineFile DebugLog::openCurrentFile() const {
  return {filePath(*fileNumber_), EngineFile::OpenMode::Append};
}

std::filesystem::path DebugLog::filePath(std::uint32_t number) const {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "englog_%03u.txt", number);
  return folder_ / name.data();
}

}  // namespace velora::engine
