#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velora::engine {

class EngineFile;
class Host;

/// The engine's log for developers. Each line goes to the host and to "englog_NNN.txt" in Documents; a new file is
/// begun past 5 MiB and the last ten are kept. No file stays open between lines, and one that cannot be written is
/// skipped.
class DebugLog {
public:
  explicit DebugLog(Host& host);

  /// Stamps the message with the local time of day. A line is cut at 255 bytes.
  void logDebug(std::string_view message);

private:
  void appendToFile(std::string_view line);
  void beginRun();
  void rotate();
  EngineFile openCurrentFile() const;
  std::filesystem::path filePath(std::uint32_t number) const;

  Host& host_;
  std::filesystem::path folder_;
  /// None until this run's first line.
  std::optional<std::uint32_t> fileNumber_;
};

}  // namespace velora::engine
