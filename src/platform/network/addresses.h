#pragma once

#include <vector>

#include <QString>

struct sockaddr;

namespace velora::platform {

/// Whether the host, as a URL names it, is this machine: "localhost", or an IPv4 or IPv6 loopback address in any of
/// the forms that the network library reads, such as "127.1" or "::ffff:127.0.0.1".
bool isLoopbackHost(const QString& host);

/// An IPv4 or IPv6 address in its usual numeric form; empty for an address of any other family.
QString numericHost(const sockaddr& address);

struct InterfaceAddress {
  QString interfaceName;
  QString address;
};

/// The IPv4 addresses of this machine's interfaces, but for loopback.
std::vector<InterfaceAddress> interfaceIPv4Addresses();

}  // namespace velora::platform
