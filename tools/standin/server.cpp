/*
 * Listens on loopback, turns each HTTP request into a Request and answers it from the mounted
 * service it names, or with a fault. The raw request line is stored on the socket as it arrives,
 * and Listener later joins it with the headers and body that Qt has parsed. serve() then logs the
 * request, takes a fault for it, gets the answer from respond() and writes the bytes to the socket
 * itself. The constructor has to mount the control service, since serve() asks it for a fault on
 * every request.
 */
#include "tools/standin/server.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/text.h"

namespace velora::standin {
namespace {

constexpr size_t kRequestsKept = 2000;
constexpr std::chrono::milliseconds kHalfwayDelay{300};
constexpr char kRequestLine[] = "requestLine";

/// Notes each connection's request line before Qt's parser has normalised the address in it. Every reply closes its
/// connection, so there is just the one.
class RequestLineKeeper : public QTcpServer {
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    // Connected before the socket is handed over, so this runs ahead of the slot with which Qt's
    // server consumes the bytes. peek() leaves them in place for that parser.
    connect(socket, &QTcpSocket::readyRead, socket, [socket] {
      const QByteArray start = socket->property(kRequestLine).toByteArray();
      if (!start.contains('\n')) {
        socket->setProperty(kRequestLine, start + socket->peek(socket->bytesAvailable()));
      }
    });
    addPendingConnection(socket);
  }
};

QByteArray headOf(const Response& response) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + (response.status == 200 ? " OK" : " Stand-in");
  head += "\r\nConnection: close\r\n";
  head += "Content-Type: " + response.contentType + "\r\n";
  // The full size, even where serve() sends less: a HEAD reply must announce it, and after a cut
  // body it shows the client that bytes are missing.
  head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  for (const auto& [name, value] : response.headers) {
    head += name + ": " + value + "\r\n";
  }
  return head + "\r\n";
}

}  // namespace

class Server::Listener : public QAbstractHttpServer {
public:
  explicit Listener(Server& server) : server_(server) {}

private:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    // "GET /a?b=1 HTTP/1.1" gives "GET" and "/a?b=1". value() answers an empty array where a word
    // is missing.
    const QByteArrayList words = socket->property(kRequestLine).toByteArray().split(' ');
    server_.serve({words.value(0), words.value(1), request.headers(), request.body()}, *socket);
    return true;
  }

  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

  Server& server_;
};

Server::Server(QString stateDir) : stateDir_(std::move(stateDir)), listener_(std::make_unique<Listener>(*this)) {
  mount<Faults>(u"control"_s);
}

Server::~Server() = default;

bool Server::listen(quint16 port) {
  auto socket = std::make_unique<RequestLineKeeper>();
  if (!socket->listen(QHostAddress::LocalHost, port)) {
    return false;
  }
  // The listener takes ownership of the socket here; until then a failed listen() frees it.
  listener_->bind(socket.release());
  return true;
}

QString Server::address() const {
  return u"http://127.0.0.1:%1"_s.arg(listener_->serverPorts().value(0));
}

Faults& Server::faults() {
  return service<Faults>(u"control"_s);
}

std::vector<Request> Server::received(const QByteArray& targetPrefix) const {
  std::vector<Request> matching;
  std::ranges::copy_if(received_, std::back_inserter(matching),
                       [&](const Request& request) { return request.target.startsWith(targetPrefix); });
  return matching;
}

void Server::serve(const Request& request, QTcpSocket& socket) {
  received_.push_back(request);
  // Request 2001 pushes out the oldest, so the log does not grow with a long run.
  if (received_.size() > kRequestsKept) {
    received_.pop_front();
  }

  const std::optional<Fault> fault = faults().take(request);
  // Nothing is written and nothing closed: the client waits on an open connection.
  if (fault == Fault::Stall) {
    return;
  }
  // A refused request never reaches its service, while with LoseReply the service does its work
  // and only the answer is dropped.
  if (fault != Fault::Refuse) {
    const Response response = respond(request, fault);
    const qsizetype bodySize = request.method == "HEAD" ? 0 : response.body.size();
    if (fault == Fault::StallHalfway) {
      // Later, since a client reports no progress on what comes with the head.
      socket.write(headOf(response));
      // The socket is also the timer's context, so if it is destroyed first, the lambda does not
      // run on a dangling reference. The connection then stays open with half the body
      // outstanding.
      QTimer::singleShot(kHalfwayDelay, &socket,
                         [&socket, half = response.body.left(bodySize / 2)] { socket.write(half); });
      return;
    }
    if (fault != Fault::LoseReply) {
      socket.write(headOf(response) + response.body.left(fault == Fault::CutBody ? bodySize / 2 : bodySize));
    }
  }
  // Later, because Qt's parser is still reading from the socket.
  QMetaObject::invokeMethod(&socket, &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
}

Response Server::respond(const Request& request, std::optional<Fault> fault) {
  if (fault == Fault::ServerError) {
    return {500, "text/html", "<html><body><h1>Internal Server Error</h1></body></html>"};
  }
  if (fault == Fault::Garbage) {
    return Response::text(200, "\x01\xfe<{[\"garbage\xff");
  }
  const auto found = services_.find(request.service());
  if (fault == Fault::NotFound || found == services_.end()) {
    return Response::notFound();
  }
  try {
    // A service may throw where it cannot go on, as SocialDirectory does when its file cannot be
    // written; the client then gets the text with status 500.
    return found->second->handle(request);
  } catch (const std::runtime_error& error) {
    return Response::text(500, error.what());
  }
}

}  // namespace velora::standin
