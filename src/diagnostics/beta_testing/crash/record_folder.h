#pragma once

#include "diagnostics/signal_safe/fixed_text.h"

namespace velora::beta_testing {

// What the session controller writes beforehand, for a crash record to copy: strings, a uint32 and two maps.
inline constexpr std::string_view kTeamTokenFile = "team_token.mpack";
inline constexpr std::string_view kSessionIdFile = "session_id.mpack";
inline constexpr std::string_view kSdkVersionFile = "sdk_version.mpack";
inline constexpr std::string_view kSessionStartFile = "session_start.mpack";
inline constexpr std::string_view kDeviceInformationFile = "device_information.mpack";
inline constexpr std::string_view kBundleInformationFile = "bundle_information.mpack";

/// The last crash's record or, once that is uploaded, the string `kSentMark`.
inline constexpr std::string_view kRecordFile = "backtrace.mpack";
inline constexpr std::string_view kSentMark = "sent";

/// The library's folder, in a form that a signal handler can make paths from.
class RecordFolder {
public:
  using Path = signal_safe::FixedText<1100>;

  /// A longer one could not be told from what it was cut to.
  static constexpr std::size_t kMaxLength = 1024;

  RecordFolder() = default;
  explicit RecordFolder(std::string_view path) : path_(path) {}

  std::string_view path() const { return path_.view(); }
  Path file(std::string_view name) const { return Path(path(), "/", name); }

private:
  signal_safe::FixedText<kMaxLength> path_;
};

}  // namespace velora::beta_testing
