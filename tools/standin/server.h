#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "tools/standin/faults.h"

class QTcpSocket;

namespace velora::standin {

/// Serves the outside services on loopback, on the calling thread's event loop. It tells the time by the run loop, so
/// inside a test it shares the application's virtual clock.
class Server {
public:
  /// Services keep their state in files under `stateDir`.
  explicit Server(QString stateDir);
  ~Server();

  /// 0 picks a free port.
  bool listen(quint16 port);
  /// Such as "http://127.0.0.1:8080".
  QString address() const;
  QString statePath(const QString& name) const { return stateDir_ + u'/' + name; }

  /// A service mounted over another stops answering for it but lives on, since other services may hold its state.
  template <typename Kind, typename... Arguments>
  Kind& mount(const QString& name, Arguments&&... arguments) {
    std::unique_ptr<Service>& place = services_[name];
    if (place) {
      replaced_.push_back(std::move(place));
    }
    place = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
    return service<Kind>(name);
  }

  template <typename Kind>
  Kind& service(const QString& name) {
    return dynamic_cast<Kind&>(*services_.at(name));
  }

  Faults& faults();

  /// The latest requests whose target starts with `targetPrefix`, oldest first, those struck by a fault included.
  std::vector<Request> received(const QByteArray& targetPrefix = {}) const;

private:
  class Listener;

  void serve(const Request& request, QTcpSocket& socket);
  Response respond(const Request& request, std::optional<Fault> fault);

  QString stateDir_;
  std::map<QString, std::unique_ptr<Service>> services_;
  std::vector<std::unique_ptr<Service>> replaced_;
  std::deque<Request> received_;
  std::unique_ptr<Listener> listener_;
};

/// Mounts every service that the application speaks to.
void mountAllServices(Server& server);

}  // namespace velora::standin
