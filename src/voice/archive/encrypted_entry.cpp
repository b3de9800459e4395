#include "voice/archive/encrypted_entry.h"

#include <zlib.h>

#include <array>

namespace velora::voice {
namespace {

// Random bytes that come before the data.
constexpr qsizetype kHeaderBytes = 12;

/// The numbers are those of the zip format.
class Cipher {
public:
  explicit Cipher(const QByteArray& password) {
    for (const char letter : password) {
      absorb(static_cast<quint8>(letter));
    }
  }

  char decrypt(char byte) {
    const quint32 seed = (keys_[2] | 2) & 0xffff;
    const auto plain = static_cast<quint8>(static_cast<quint8>(byte) ^ ((seed * (seed ^ 1)) >> 8));
    absorb(plain);
    return static_cast<char>(plain);
  }

private:
  static quint32 crcStep(quint32 crc, quint32 byte) { return get_crc_table()[(crc ^ byte) & 0xff] ^ (crc >> 8); }

  void absorb(quint8 byte) {
    keys_[0] = crcStep(keys_[0], byte);
    keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813 + 1;
    keys_[2] = crcStep(keys_[2], keys_[1] >> 24);
  }

  std::array<quint32, 3> keys_{0x12345678, 0x23456789, 0x34567890};
};

std::optional<QByteArray> inflated(QByteArray bytes) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  QByteArray result;
  std::array<char, 4096> block{};
  int status = inflateInit2(&stream, -MAX_WBITS);
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = block.size();
    status = inflate(&stream, Z_NO_FLUSH);
    result.append(block.data(), std::ssize(block) - stream.avail_out);
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END ? std::optional(result) : std::nullopt;
}

}  // namespace

std::optional<QByteArray> EncryptedEntry::content(const QByteArray& password) const {
  Cipher cipher(password);
  QByteArray bytes = storedBytes;
  for (char& byte : bytes) {
    byte = cipher.decrypt(byte);
  }
  bytes.remove(0, kHeaderBytes);
  std::optional<QByteArray> plain = deflated ? inflated(bytes) : bytes;
  if (!plain || crc32_z(0, reinterpret_cast<const Bytef*>(plain->constData()), plain->size()) != checksum) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace velora::voice
