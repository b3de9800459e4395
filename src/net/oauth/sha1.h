#pragma once

#include <array>

#include <QByteArray>

namespace velora::net {

/// SHA-1 of FIPS 180-1, fed in pieces.
class Sha1 {
public:
  static constexpr int kBlockSize = 64;

  void update(QByteArrayView bytes);
  /// The 20 bytes of the digest. Afterwards the object is as new.
  QByteArray final();

private:
  void transform();

  std::array<quint32, 5> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::array<char, kBlockSize> block_{};
  quint64 byteCount_ = 0;
};

/// HMAC of RFC 2104.
QByteArray hmacSha1(QByteArrayView text, QByteArray key);

}  // namespace velora::net
