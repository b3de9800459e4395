/*
 * Keeps a table of objects made from token values, so that repeated ones are shared. `object` and
 * `key` both ask `itemFor`, which probes up to four slots and answers a match or puts a new object
 * in an empty or aged-out slot. When it answers null, they make an object that is not kept.
 */
#include "diagnostics/beta_testing/json/token_cache.h"

#include <cstring>

namespace velora::beta_testing {
namespace {

using Type = TokenValue::Type;

constexpr std::uint32_t kHashSeed = 0x539C1505;
constexpr std::uint32_t kGeneratorTaps = 0x80200003;
constexpr std::size_t kProbes = 4;

template <typename Number>
Number numberIn(const TokenValue& value) {
  Number number;
  std::memcpy(&number, value.bytes.data(), sizeof number);
  return number;
}

std::uint32_t hashOf(const TokenValue& value) {
  std::uint32_t hash = kHashSeed;
  if (value.type != Type::String) {
    hash += static_cast<std::uint32_t>(value.type);
  }
  if (value.type == Type::Signed || value.type == Type::Unsigned) {
    hash += static_cast<std::uint32_t>(numberIn<std::uint64_t>(value));
  }
  for (const unsigned char byte : value.bytes) {
    hash = hash * 33 + byte;
  }
  return hash;
}

JsonRef makeObject(const TokenValue& value) {
  static const JsonRef kEmptyString = makeJson(std::string());
  if (value.type == Type::String) {
    return value.bytes.empty() ? kEmptyString : makeJson(value.bytes);
  }
  if (value.type == Type::Real) {
    return makeJson(numberIn<double>(value));
  }
  const auto number = numberIn<std::int64_t>(value);
  // Read as signed, a number above INT64_MAX is negative. The others become signed objects.
  return value.type == Type::Unsigned && number < 0 ? makeJson(numberIn<std::uint64_t>(value)) : makeJson(number);
}

}  // namespace

JsonRef BetaJsonTokenCache::object(const TokenValue& value) {
  const Item* item = itemFor(value);
  return item ? item->object : makeObject(value);
}

BetaJsonDictionary::Entry BetaJsonTokenCache::key(const TokenValue& value) {
  Item uncached;
  Item* item = itemFor(value);
  if (!item) {
    uncached.object = makeObject(value);
    item = &uncached;
  }
  // 0 stands for not yet worked out.
  if (item->keyHash == 0) {
    item->keyHash = BetaJsonDictionary::hashOfKey(*item->object);
  }
  return {item->keyHash, item->object};
}

void BetaJsonTokenCache::clear() {
  std::ranges::fill(items_, Item());
}

BetaJsonTokenCache::Item* BetaJsonTokenCache::itemFor(const TokenValue& value) {
  if (value.bytes.empty()) {
    return nullptr;
  }
  const std::uint32_t hash = hashOf(value);
  const std::size_t stride = value.bytes.size() + static_cast<std::size_t>(value.type) + 3;
  Item* chosen = nullptr;
  for (std::size_t probe = 0; probe < kProbes; ++probe) {
    // For the string id the stride is 2 + 5 + 3 = 10, so the probes start at the hash and go on by
    // 10, modulo 1024.
    Item& item = items_[(hash + probe * stride) % kCount];
    if (!item.object) {
      chosen = &item;
      // The value cannot lie further on, as slots are emptied only by `clear`, all at once.
      break;
    }
    if (item.hash == hash && item.value == value) {
      // Ages run 0, 1, 3, 7 and so on to 255. Halving steps back, so a full one takes eight
      // halvings to reach 0.
      item.age = static_cast<std::uint8_t>(item.age * 2 + 1);
      return &item;
    }
    if (!chosen && item.age == 0) {
      chosen = &item;
    } else if (!chosen) {
      item.age /= 2;
      ageAnyItem();
      ageAnyItem();
    }
  }
  if (chosen) {
    *chosen = {.object = makeObject(value), .hash = hash, .value = value};
  }
  return chosen;
}

void BetaJsonTokenCache::ageAnyItem() {
  // The state must not be 0, or it would stay so. From 1 it goes to 0x80200003, which picks item
  // 3.
  generator_ = generator_ >> 1 ^ (generator_ & 1 ? kGeneratorTaps : 0);
  items_[generator_ % kCount].age /= 2;
}

}  // namespace velora::beta_testing
