/*
 * Holds the address helpers against Qt's network classes wherever Qt can give the answer, so those
 * tests need no table of results. Only the numeric host test states its results itself, from
 * socket addresses filled in by hand.
 */
#include "platform/network/addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/un.h>

#include "platform/text.h"

namespace velora::platform {
namespace {

TEST(Addresses, LoopbackIsLocalhostOrWhatTheNetworkLibraryCallsLoopback) {
  // The name is compared with its case, so a bare "LOCALHOST" is expected to be no loopback host.
  const auto expected = [](const QString& host) { return host == u"localhost" || QHostAddress(host).isLoopback(); };
  const char* const hosts[] = {
      "127.0.0.1",
      "127.1",
      "127.255.255.254",
      "0x7f.1",
      "0177.0.0.1",
      "2130706433",
      "127.0.0.01",
      " 127.0.0.1 ",
      "127.0.0.1x",
      "127.0.0.1.",
      "127.0.0.256",
      "0127.0.0.1",
      "128.0.0.1",
      "0.0.0.0",
      "1.2.3",
      "0x",
      "::1",
      "[::1]",
      "::1%lo",
      "0:0:0:0:0:0:0:1",
      "::ffff:127.0.0.1",
      "::ffff:7f00:1",
      "::ffff:128.0.0.1",
      "::127.0.0.1",
      "::2",
      "::",
      "fe80::1%lo",
      "::1::",
      "",
      "LOCALHOST",
      "localhost.",
      "example.com",
  };
  for (const char* host : hosts) {
    const QString text = QString::fromLatin1(host);
    EXPECT_EQ(isLoopbackHost(text), expected(text)) << host;
    // Checks the host again as it comes out of a URL, where QUrl may have changed it: "LOCALHOST"
    // becomes lower case, and a host it refuses becomes empty. More than one colon marks an IPv6
    // address, which a URL takes only in brackets.
    const QString urlHost = QUrl(u"http://"_s + (text.count(u':') > 1 ? u'[' + text + u']' : text) + u"/"_s).host();
    EXPECT_EQ(isLoopbackHost(urlHost), expected(urlHost)) << host << " as " << urlHost.toStdString();
  }
}

TEST(Addresses, NumericHostsAreThoseOfIPv4AndIPv6Only) {
  sockaddr_in ipv4{.sin_family = AF_INET};
  inet_pton(AF_INET, "192.168.1.20", &ipv4.sin_addr);
  sockaddr_in6 ipv6{.sin6_family = AF_INET6};
  inet_pton(AF_INET6, "fe80::1", &ipv6.sin6_addr);
  // The family field alone tells what a sockaddr holds, and one that is neither IPv4 nor IPv6
  // gives an empty string.
  const sockaddr_un local{.sun_family = AF_UNIX};
  EXPECT_EQ(numericHost(reinterpret_cast<const sockaddr&>(ipv4)), u"192.168.1.20"_s);
  EXPECT_EQ(numericHost(reinterpret_cast<const sockaddr&>(ipv6)), u"fe80::1"_s);
  EXPECT_EQ(numericHost(reinterpret_cast<const sockaddr&>(local)), QString());
}

TEST(Addresses, InterfacesHaveTheIPv4AddressesThatTheNetworkLibraryFinds) {
  std::vector<std::pair<QString, QString>> expected;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
          !(interface.flags() & QNetworkInterface::IsLoopBack)) {
        expected.emplace_back(interface.name(), entry.ip().toString());
      }
    }
  }
  std::vector<std::pair<QString, QString>> found;
  for (const InterfaceAddress& entry : interfaceIPv4Addresses()) {
    found.emplace_back(entry.interfaceName, entry.address);
  }
  // The two sources may list interfaces in different orders. Sorted pairs still show a missing or
  // doubled address, even where one interface has several.
  std::ranges::sort(expected);
  std::ranges::sort(found);
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace velora::platform
