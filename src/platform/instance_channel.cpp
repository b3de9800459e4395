#include "platform/instance_channel.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUrl>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr QByteArrayView kTaken = "taken\n";
// Far more than the links of one start: a caller that sends more is none of ours.
constexpr qsizetype kMaxMessageBytes = 64 * 1024;
// Starts hang up once answered, so more at once than this are no starts of the program.
constexpr size_t kMaxCallers = 8;
// The instance that holds the folder listens within moments of taking its lock; a start waits this long for it.
constexpr int kConnectAttempts = 40;
constexpr int kConnectPauseMs = 50;
// It answers on its run loop, which a long piece of work there may hold up for a while.
constexpr int kAnswerTimeoutMs = 10'000;

/// Closes the descriptor when it goes.
class Descriptor {
public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) {
      close(descriptor_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }
  void reset(int descriptor) { Descriptor old(std::exchange(descriptor_, descriptor)); }

private:
  int descriptor_;
};

/// The socket address of `path`. A socket address holds about a hundred bytes, so a longer path is reached through
/// an open descriptor of its folder, which lives as long as this.
class SocketAddress {
public:
  explicit SocketAddress(const QString& path) : folder_(-1) {
    QByteArray bytes = QFile::encodeName(path);
    bool isReachable = true;
    if (std::cmp_greater_equal(bytes.size(), sizeof(address_.sun_path))) {
      const QFileInfo file(path);
      folder_.reset(open(QFile::encodeName(file.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      isReachable = folder_.get() >= 0;
      bytes = "/proc/self/fd/" + QByteArray::number(folder_.get()) + '/' + QFile::encodeName(file.fileName());
    }
    address_.sun_family = AF_UNIX;
    isValid_ = isReachable && std::cmp_less(bytes.size(), sizeof(address_.sun_path));
    if (isValid_) {
      std::memcpy(address_.sun_path, bytes.constData(), bytes.size());
    }
  }

  bool isValid() const { return isValid_; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof(address_); }

private:
  sockaddr_un address_{};
  Descriptor folder_;
  bool isValid_;
};

/// Whether the process at the other end of the connection is this user's.
bool isSameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool sendAll(int socket, QByteArrayView bytes) {
  while (!bytes.isEmpty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR) {
      return false;
    }
    bytes = bytes.sliced(std::max<ssize_t>(sent, 0));
  }
  return true;
}

/// One link a line. Lines that are no address are dropped: they come from a program of this user, but one that is
/// not this one.
QStringList linksIn(const QByteArray& message) {
  QStringList links;
  for (const QByteArray& line : message.split('\n')) {
    if (const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode); url.isValid() && !url.scheme().isEmpty()) {
      links.append(QString::fromUtf8(line));
    }
  }
  return links;
}

}  // namespace

/// A later start that has connected, and what it has sent so far.
struct InstanceChannel::Caller {
  explicit Caller(int descriptor)
      : socket(descriptor), notifier(std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read)) {}
  ~Caller() {
    // The notifier may be the one whose signal is being delivered.
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
    close(socket);
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  int socket;
  std::unique_ptr<QSocketNotifier> notifier;
  QByteArray message;
};

InstanceChannel::InstanceChannel(const QString& path, std::function<void(const QStringList&)> onArrival)
    : path_(path), onArrival_(std::move(onArrival)) {
  const SocketAddress address(path);
  Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // Left by an instance that died; whoever holds the lock is the only one who may listen here.
  unlink(QFile::encodeName(path).constData());
  if (!address.isValid() || listener.get() < 0 || bind(listener.get(), address.get(), address.size()) != 0 ||
      listen(listener.get(), static_cast<int>(kMaxCallers)) != 0) {
    logWarning(
        u"later starts cannot reach this one through %1: %2"_s.arg(path, QString::fromLocal8Bit(strerror(errno))));
    return;
  }
  listener_ = listener.release();
  notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  notifier_->setEnabled(false);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { accept(); });
}

void InstanceChannel::open() {
  if (notifier_) {
    notifier_->setEnabled(true);
  }
}

InstanceChannel::~InstanceChannel() {
  callers_.clear();
  if (listener_ >= 0) {
    notifier_.reset();
    close(listener_);
    unlink(QFile::encodeName(path_).constData());
  }
}

void InstanceChannel::accept() {
  while (true) {
    const int descriptor = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      return;
    }
    if (!isSameUser(descriptor)) {
      close(descriptor);
      continue;
    }
    // One that never finishes must not keep the next start out.
    if (callers_.size() >= kMaxCallers) {
      callers_.erase(callers_.begin());
    }
    Caller& caller = *callers_.emplace_back(std::make_unique<Caller>(descriptor));
    QObject::connect(caller.notifier.get(), &QSocketNotifier::activated, [this, &caller] { read(caller); });
  }
}

void InstanceChannel::read(Caller& caller) {
  std::array<char, 4096> chunk{};
  ssize_t received = 0;
  while ((received = recv(caller.socket, chunk.data(), chunk.size(), 0)) > 0 || (received < 0 && errno == EINTR)) {
    caller.message.append(chunk.data(), std::max<ssize_t>(received, 0));
    if (caller.message.size() > kMaxMessageBytes) {
      drop(caller);
      return;
    }
  }
  if (received < 0 && errno == EAGAIN) {
    return;
  }
  // The start has said all that it has to say, or has gone.
  const QStringList links = received == 0 ? linksIn(caller.message) : QStringList();
  const bool answered = received == 0 && sendAll(caller.socket, kTaken);
  drop(caller);
  if (answered) {
    onArrival_(links);
  }
}

void InstanceChannel::drop(const Caller& caller) {
  std::erase_if(callers_, [&caller](const auto& entry) { return entry.get() == &caller; });
}

InstanceChannel::HandOver InstanceChannel::handOver(const QString& path, const QStringList& links) {
  const SocketAddress address(path);
  if (!address.isValid()) {
    return HandOver::NoAnswer;
  }
  Descriptor connection(-1);
  for (int attempt = 0; attempt < kConnectAttempts && connection.get() < 0; ++attempt) {
    Descriptor candidate(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connect(candidate.get(), address.get(), address.size()) == 0) {
      connection.reset(candidate.release());
      break;
    }
    if (errno == EACCES || errno == EPERM) {
      return HandOver::OtherUser;
    }
    if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN) {
      return HandOver::NoAnswer;
    }
    poll(nullptr, 0, kConnectPauseMs);
  }
  if (connection.get() < 0) {
    return HandOver::NoAnswer;
  }
  if (!isSameUser(connection.get())) {
    return HandOver::OtherUser;
  }
  if (!sendAll(connection.get(), links.join(u'\n').toUtf8()) || shutdown(connection.get(), SHUT_WR) != 0) {
    return HandOver::NoAnswer;
  }
  QByteArray answer;
  pollfd readable{.fd = connection.get(), .events = POLLIN, .revents = 0};
  std::array<char, kTaken.size()> chunk{};
  while (answer.size() < kTaken.size() && poll(&readable, 1, kAnswerTimeoutMs) > 0) {
    const ssize_t received = recv(connection.get(), chunk.data(), chunk.size(), 0);
    if (received <= 0) {
      break;
    }
    answer.append(chunk.data(), received);
  }
  return answer == kTaken ? HandOver::Taken : HandOver::NoAnswer;
}

}  // namespace velora::platform
