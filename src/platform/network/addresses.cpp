/*
 * Recognises hosts that mean this machine, and lists its IPv4 addresses in numeric form.
 * `isLoopbackHost` parses the text into address bytes and tests those, so different spellings of
 * one address get the same answer, and no name is looked up. An IPv4 address mapped into IPv6 ends
 * up in the IPv4 test.
 */
#include "platform/network/addresses.h"

#include <array>
#include <memory>

#include <QtEndian>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr quint32 kLoopbackNet = 0x7F000000;
constexpr quint32 kLoopbackMask = 0xFF000000;

bool isLoopbackIPv4(const in_addr& address) {
  return (qFromBigEndian(address.s_addr) & kLoopbackMask) == kLoopbackNet;
}

bool isLoopbackIPv4(const QString& host) {
  // Decimal, octal and hexadecimal parts, and fewer than four of them, as in "127.1"; nothing else may follow.
  static const QString kDigits = u"0123456789abcdefABCDEFxX."_s;
  // `inet_aton` by itself can accept other text after a space, which this test rules out.
  if (!std::ranges::all_of(host, [](QChar c) { return kDigits.contains(c); })) {
    return false;
  }
  in_addr address{};
  return inet_aton(host.toLatin1().constData(), &address) != 0 && isLoopbackIPv4(address);
}

bool isLoopbackIPv6(const QString& host) {
  // A scope such as "%lo" does not change which machine is meant.
  in6_addr address{};
  // `inet_pton` takes no scope, so "::1%lo" is cut to "::1" first.
  if (inet_pton(AF_INET6, host.section(u'%', 0, 0).toLatin1().constData(), &address) != 1) {
    return false;
  }
  if (IN6_IS_ADDR_V4MAPPED(&address)) {
    in_addr mapped{};
    // The last four bytes are the IPv4 address, already in the byte order of `s_addr`.
    std::memcpy(&mapped, &address.s6_addr[12], sizeof mapped);
    return isLoopbackIPv4(mapped);
  }
  return IN6_IS_ADDR_LOOPBACK(&address);
}

}  // namespace

bool isLoopbackHost(const QString& host) {
  if (host == u"localhost") {
    return true;
  }
  const QString address = host.trimmed();
  return address.contains(u':') ? isLoopbackIPv6(address) : isLoopbackIPv4(address);
}

QString numericHost(const sockaddr& address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = nullptr;
  if (address.sa_family == AF_INET) {
    bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
  } else if (address.sa_family == AF_INET6) {
    bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  } else {
    return {};
  }
  return QString::fromLatin1(inet_ntop(address.sa_family, bytes, text.data(), text.size()));
}

std::vector<InterfaceAddress> interfaceIPv4Addresses() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) {
    return {};
  }
  // The names and addresses belong to this list until it is freed, so the loop copies them into
  // strings.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, &freeifaddrs);
  std::vector<InterfaceAddress> addresses;
  for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
    // An interface without an address can have a null `ifa_addr`.
    if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET && !(entry->ifa_flags & IFF_LOOPBACK)) {
      addresses.push_back({QString::fromLocal8Bit(entry->ifa_name), numericHost(*entry->ifa_addr)});
    }
  }
  return addresses;
}

}  // namespace velora::platform
