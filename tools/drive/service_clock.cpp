#include "tools/drive/service_clock.h"

#include <iostream>

#include <QTcpSocket>

namespace velora::drive {
namespace {

// As patient as the virtual clock is with a reply, for a busy build machine.
constexpr int kPatienceMs = 10'000;

}  // namespace

ServiceClock::ServiceClock(const QString& service, platform::VirtualRunLoop& loop) : service_(service), loop_(loop) {
  if (service.isEmpty()) {
    return;
  }
  loop.tellTime([this](platform::Date now) {
    if (!isFollowed_ || tell(now)) {
      return;
    }
    // Once: after that the services keep whatever time they keep, as they did before they were told any.
    isFollowed_ = false;
    std::cerr << "velora-drive: the services are not on the phone's clock, since they "
              << (hasTold_ ? "stopped taking its time" : "keep their own; start velora-standin with --driven") << '\n';
  });
}

ServiceClock::~ServiceClock() {
  loop_.tellTime(nullptr);
}

bool ServiceClock::tell(platform::Date now) {
  // By hand and blocking, since the phone must not go on before the services have its time.
  QTcpSocket socket;
  socket.connectToHost(service_.host(), static_cast<quint16>(service_.port(80)));
  if (!socket.waitForConnected(kPatienceMs)) {
    return false;
  }
  socket.write("POST " + service_.path(QUrl::FullyEncoded).toUtf8() +
               "/control/clock?now=" + QByteArray::number(now.secondsSince1970(), 'f', 3) + " HTTP/1.1\r\nHost: " +
               service_.authority().toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  QByteArray reply;
  while (!reply.contains('\n') && socket.waitForReadyRead(kPatienceMs)) {
    reply += socket.readAll();
  }
  const bool isTaken = reply.startsWith("HTTP/1.1 200 ");
  hasTold_ |= isTaken;
  return isTaken;
}

}  // namespace velora::drive
