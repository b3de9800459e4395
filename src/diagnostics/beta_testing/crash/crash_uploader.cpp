#include "diagnostics/beta_testing/crash/crash_uploader.h"

#include <cstring>

#include <netdb.h>
#include <unistd.h>

#include "diagnostics/beta_testing/crash/pack_file.h"

namespace velora::beta_testing {
namespace {

using signal_safe::FixedText;

constexpr timeval kSendTimeOut{5, 0};
constexpr timeval kReceiveTimeOut{1, 0};
// The service expects these after the record, and counts them in its length.
constexpr std::string_view kTrailer("\n\0", 2);

bool sendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // A peer that has closed must not raise SIGPIPE, which is one of the signals that we take for a crash.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR) {
      return false;
    }
    bytes.remove_prefix(std::max<ssize_t>(sent, 0));
  }
  return true;
}

bool sendRequest(int socket, std::string_view hostName, const PackFile& record) {
  const off_t size = lseek(record.descriptor(), 0, SEEK_END);
  // With bare line feeds, which is what the service reads.
  const FixedText<1023> head("POST /beta/1.0/sessions.json HTTP/1.1\nHost: ", hostName,
                             "\nContent-Length: ", size + kTrailer.size(), "\n\n");
  if (size < 0 || !sendAll(socket, head.view())) {
    return false;
  }
  std::array<char, 512> chunk;
  for (off_t offset = 0; offset < size;) {
    const ssize_t length = pread(record.descriptor(), chunk.data(), chunk.size(), offset);
    if (length <= 0 || !sendAll(socket, {chunk.data(), static_cast<std::size_t>(length)})) {
      return false;
    }
    offset += length;
  }
  return sendAll(socket, kTrailer);
}

/// Waits for the end of the headers, and goes by the status line alone.
bool receivesSuccess(int socket) {
  std::array<char, 2048> room;
  std::string_view reply(room.data(), 0);
  while (reply.size() < room.size() && reply.find("\r\n\r\n") == std::string_view::npos) {
    const ssize_t length = recv(socket, room.data() + reply.size(), room.size() - reply.size(), 0);
    if (length <= 0) {
      break;
    }
    reply = {room.data(), reply.size() + length};
  }
  const std::string_view statusLine = reply.substr(0, reply.find_first_of("\r\n"));
  return statusLine == "HTTP/1.1 200 OK" || statusLine == "HTTP/1.0 200 OK";
}

}  // namespace

std::unique_ptr<CrashUploader> CrashUploader::resolve(const RecordFolder& folder, const CrashUploadAddress& address) {
  std::array<char, 50> room;
  const std::string digest(PackFile::open(folder.file(kTeamTokenFile).c_str()).unpackRaw(room).value_or(""));
  std::unique_ptr<CrashUploader> uploader(new CrashUploader);
  uploader->hostName_ = digest + ".sdk." + address.hostDomain;
  const std::string& host = address.host.empty() ? uploader->hostName_ : address.host;

  const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* first = nullptr;
  // Nobody has set a server, and no resolver need hear of it.
  if (host.ends_with(".invalid") || getaddrinfo(host.c_str(), address.port.c_str(), &hints, &first) != 0) {
    return nullptr;
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> results(first, freeaddrinfo);
  for (const addrinfo* result = first; result && uploader->preparedSocket_ < 0; result = result->ai_next) {
    std::memcpy(&uploader->address_, result->ai_addr, result->ai_addrlen);
    uploader->addressLength_ = result->ai_addrlen;
    uploader->preparedSocket_ = uploader->openSocket();
  }
  return uploader->preparedSocket_ < 0 ? nullptr : std::move(uploader);
}

CrashUploader::~CrashUploader() {
  if (preparedSocket_ >= 0) {
    close(preparedSocket_);
  }
}

int CrashUploader::openSocket() const {
  const int opened = socket(address_.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (opened >= 0) {
    setsockopt(opened, SOL_SOCKET, SO_SNDTIMEO, &kSendTimeOut, sizeof kSendTimeOut);
    setsockopt(opened, SOL_SOCKET, SO_RCVTIMEO, &kReceiveTimeOut, sizeof kReceiveTimeOut);
  }
  return opened;
}

bool CrashUploader::send(int socket, const PackFile& record) const {
  if (socket < 0) {
    return false;
  }
  const bool isTaken = connect(socket, reinterpret_cast<const sockaddr*>(&address_), addressLength_) == 0 &&
                       sendRequest(socket, hostName_, record) && receivesSuccess(socket);
  close(socket);
  return isTaken;
}

}  // namespace velora::beta_testing
