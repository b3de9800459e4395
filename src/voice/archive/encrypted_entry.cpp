/*
 * Turns the plain content of an archive entry into encrypted bytes and back, entirely in memory.
 * On the way in, the content is checksummed, deflated, put behind a header and encrypted; on the
 * way out the steps run in reverse, and the checksum of the result decides whether it is handed
 * over. Each direction starts a fresh cipher from the password and passes header and data through
 * it in one run, because the key state depends on the plain bytes that went before.
 */
#include "voice/archive/encrypted_entry.h"

#include <array>

#include <zlib.h>

#include "platform/random_source.h"

namespace velora::voice {
namespace {

// Before the data come random bytes, and the checksum's highest by which a wrong password is told early.
constexpr qsizetype kHeaderBytes = 12;

/// The numbers are those of the zip format.
class Cipher {
public:
  explicit Cipher(const QByteArray& password) {
    for (const char letter : password) {
      absorb(static_cast<quint8>(letter));
    }
  }

  // The plain byte advances the keys here and in `decrypt`, which keeps both directions in step.
  char encrypt(char plain) {
    const char byte = masked(plain);
    absorb(static_cast<quint8>(plain));
    return byte;
  }

  char decrypt(char byte) {
    const char plain = masked(byte);
    absorb(static_cast<quint8>(plain));
    return plain;
  }

private:
  // An empty password leaves the initial keys: the seed is then 0x7892 and the mask for the first
  // byte 0xab.
  char masked(char byte) const {
    const quint32 seed = (keys_[2] | 2) & 0xffff;
    return static_cast<char>(static_cast<quint8>(byte) ^ ((seed * (seed ^ 1)) >> 8));
  }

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
  // Negative window bits mean a bare deflate stream without zlib's header. A stream that is cut
  // short stops making progress, which ends the loop with an error status and gives none.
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

QByteArray bareDeflated(const QByteArray& bytes) {
  uLongf size = compressBound(bytes.size());
  QByteArray stream(static_cast<qsizetype>(size), Qt::Uninitialized);
  compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
           bytes.size());
  // An archive holds the stream without zlib's wrapping.
  constexpr qsizetype kPrefixBytes = 2;
  // `compress` has lowered `size` to the length really written, so the cut starts from there: of
  // 100 bytes, 94 remain.
  constexpr qsizetype kSuffixBytes = 4;
  return stream.left(static_cast<qsizetype>(size) - kSuffixBytes).mid(kPrefixBytes);
}

quint32 checksumOf(const QByteArray& bytes) {
  return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

}  // namespace

EncryptedEntry EncryptedEntry::of(const QByteArray& content, const QByteArray& password) {
  const quint32 checksum = checksumOf(content);
  // Eleven random bytes and the checksum's top byte make up the twelve of the header.
  QByteArray bytes = platform::RandomSource::shared().bytes(kHeaderBytes - 1);
  bytes.append(static_cast<char>(checksum >> 24)).append(bareDeflated(content));
  Cipher cipher(password);
  for (char& byte : bytes) {
    byte = cipher.encrypt(byte);
  }
  return {bytes, true, checksum};
}

std::optional<QByteArray> EncryptedEntry::content(const QByteArray& password) const {
  Cipher cipher(password);
  QByteArray bytes = storedBytes;
  for (char& byte : bytes) {
    byte = cipher.decrypt(byte);
  }
  // The header can go only now, since decrypting it brought the keys to where the data begin.
  bytes.remove(0, kHeaderBytes);
  std::optional<QByteArray> plain = deflated ? inflated(bytes) : bytes;
  if (!plain || checksumOf(*plain) != checksum) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace velora::voice
