/*
 * Computes SHA-1 over bytes that come in pieces, and HMAC-SHA1 on top of it. `update` gathers
 * bytes in a block and runs `transform` each time 64 are there; `final` pads through `update`
 * itself, so the padding is hashed by the same path. `hmacSha1` brings the key to one block and
 * hashes twice, the inner digest being the text of the outer pass.
 */
#include "net/oauth/sha1.h"

#include <bit>

#include <QtEndian>

namespace velora::net {
namespace {

constexpr int kRounds = 80;
constexpr int kLengthSize = 8;
constexpr char kInnerPad = 0x36;
constexpr char kOuterPad = 0x5C;

/// The round's function of three words, plus its constant.
quint32 mix(int round, quint32 b, quint32 c, quint32 d) {
  switch (round / 20) {
    case 0:
      return ((b & c) | (~b & d)) + 0x5A827999;
    case 1:
      return (b ^ c ^ d) + 0x6ED9EBA1;
    case 2:
      return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    default:
      return (b ^ c ^ d) + 0xCA62C1D6;
  }
}

// The key is a copy, so both passes start from the same unchanged one.
QByteArray keyedDigest(QByteArray key, char pad, QByteArrayView text) {
  for (char& byte : key) {
    byte ^= pad;
  }
  Sha1 hash;
  hash.update(key);
  hash.update(text);
  return hash.final();
}

}  // namespace

void Sha1::update(QByteArrayView bytes) {
  for (const char byte : bytes) {
    block_[byteCount_ % kBlockSize] = byte;
    if (++byteCount_ % kBlockSize == 0) {
      transform();
    }
  }
}

QByteArray Sha1::final() {
  std::array<char, kLengthSize> length{};
  // The length in bits is taken before the padding, as `update` counts those bytes too. With 3
  // bytes of text, 0x80 makes 4, 52 zeros make 56 and the length fills the block; with 60, the
  // zeros run on into a second block.
  qToBigEndian(byteCount_ * 8, length.data());
  update("\x80");
  while (byteCount_ % kBlockSize != kBlockSize - kLengthSize) {
    // The size is given because a plain literal would end at its zero and add nothing, and the
    // loop would not stop.
    update({"\0", 1});
  }
  update({length.data(), kLengthSize});

  QByteArray digest(sizeof state_, 0);
  qToBigEndian<quint32>(state_.data(), std::ssize(state_), digest.data());
  *this = {};
  return digest;
}

void Sha1::transform() {
  std::array<quint32, kRounds> words{};
  qFromBigEndian<quint32>(block_.data(), 16, words.data());
  for (int i = 16; i < kRounds; ++i) {
    words[i] = std::rotl(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
  }
  auto working = state_;
  for (int round = 0; round < kRounds; ++round) {
    const auto [a, b, c, d, e] = working;
    working = {std::rotl(a, 5) + mix(round, b, c, d) + e + words[round], a, std::rotl(b, 30), c, d};
  }
  for (size_t i = 0; i < state_.size(); ++i) {
    state_[i] += working[i];
  }
}

QByteArray hmacSha1(QByteArrayView text, QByteArray key) {
  // A key of exactly 64 bytes is used as it is; a longer one is replaced by its 20-byte digest.
  if (key.size() > Sha1::kBlockSize) {
    Sha1 hash;
    hash.update(key);
    key = hash.final();
  }
  key = key.leftJustified(Sha1::kBlockSize, '\0');
  return keyedDigest(key, kOuterPad, keyedDigest(key, kInnerPad, text));
}

}  // namespace velora::net
