#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <sys/socket.h>

#include "diagnostics/beta_testing/crash/record_folder.h"

namespace velora::beta_testing {

class PackFile;

struct CrashUploadAddress {
  /// The service's host is the team token's digest, ".sdk." and this.
  std::string hostDomain;
  /// Connected to instead of that host, when set.
  std::string host;
  std::string port = "http";
};

/// Posts crash records over a plain socket, with all that a signal handler could not do done beforehand.
class CrashUploader {
public:
  /// Blocks while the name is resolved. Null when that fails, or no socket can be had.
  static std::unique_ptr<CrashUploader> resolve(const RecordFolder& folder, const CrashUploadAddress& address);
  ~CrashUploader();

  /// Both block, and answer whether the service took the record. The first is safe in a signal handler, and works once.
  bool sendOnPreparedSocket(const PackFile& record) { return send(preparedSocket_.exchange(-1), record); }
  bool sendOnNewSocket(const PackFile& record) const { return send(openSocket(), record); }

private:
  CrashUploader() = default;

  int openSocket() const;
  /// Closes the socket.
  bool send(int socket, const PackFile& record) const;

  std::string hostName_;
  sockaddr_storage address_{};
  socklen_t addressLength_ = 0;
  std::atomic<int> preparedSocket_ = -1;
};

}  // namespace velora::beta_testing
