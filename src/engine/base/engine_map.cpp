#include "engine/base/engine_map.h"

#include <algorithm>

#include "engine/base/byte_stream.h"
#include "engine/base/text_conversion.h"

namespace velora::engine {

void EngineMap::setData(std::string_view key, ByteView value) {
  ByteBuffer bytes(value.begin(), value.end());
  if (const auto pair = std::ranges::find(pairs_, key, &Pair::key); pair != pairs_.end()) {
    pair->value = std::move(bytes);
  } else {
    pairs_.push_back({std::string(key), std::move(bytes)});
  }
  modified_ = true;
  for (const ChangeListener& listener : listeners_) {
    listener(key);
  }
}

void EngineMap::setString(std::string_view key, std::string_view value) {
  setData(key, terminatedBytesOf(value));
}

void EngineMap::setBool(std::string_view key, bool value) {
  setString(key, value ? "1" : "0");
}

void EngineMap::setInt(std::string_view key, int value) {
  setString(key, std::to_string(value));
}

void EngineMap::setUInt(std::string_view key, std::uint32_t value) {
  setString(key, std::to_string(value));
}

void EngineMap::setFloat(std::string_view key, double value) {
  setString(key, formatFixed(value));
}

std::optional<ByteBuffer> EngineMap::getData(std::string_view key) const {
  const auto pair = std::ranges::find(pairs_, key, &Pair::key);
  if (pair == pairs_.end()) {
    return std::nullopt;
  }
  return pair->value;
}

std::optional<std::string> EngineMap::getString(std::string_view key) const {
  const auto value = getData(key);
  if (!value) {
    return std::nullopt;
  }
  return std::string(terminatedTextOf(*value));
}

bool EngineMap::getBool(std::string_view key) const {
  return getUInt(key) != 0;
}

int EngineMap::getInt(std::string_view key) const {
  return parseInt(getString(key).value_or(""));
}

std::uint32_t EngineMap::getUInt(std::string_view key) const {
  return parseUInt(getString(key).value_or(""));
}

double EngineMap::getFloat(std::string_view key) const {
  return parseDouble(getString(key).value_or(""));
}

bool EngineMap::keyExists(std::string_view key) const {
  return std::ranges::find(pairs_, key, &Pair::key) != pairs_.end();
}

void EngineMap::removeKey(std::string_view key) {
  if (const auto pair = std::ranges::find(pairs_, key, &Pair::key); pair != pairs_.end()) {
    pairs_.erase(pair);
    modified_ = true;
  }
}

void EngineMap::clear() {
  pairs_.clear();
  modified_ = true;
}

void EngineMap::addChangeListener(ChangeListener listener) {
  listeners_.push_back(std::move(listener));
}

void EngineMap::serialize(ByteStream& stream) const {
  stream.writeInt32(static_cast<std::int32_t>(pairs_.size()));
  for (const auto& [key, value] : pairs_) {
    stream.writeString(key);
    stream.writeBuffer(value);
  }
}

StorageResult EngineMap::deserialize(ByteStream& stream) {
  clear();
  const bool complete = readPairs(stream);
  markUnmodified();
  return complete ? StorageResult::Ok : StorageResult::Malformed;
}

bool EngineMap::readPairs(ByteStream& stream) {
  // The lengths of an empty key and an empty value. A damaged count must not have us read zeros for minutes.
  constexpr std::size_t kSmallestPairSize = 8;

  const std::int32_t count = stream.readInt32();
  for (std::int32_t index = 0; index < count; ++index) {
    if (stream.bytesLeft() < kSmallestPairSize) {
      return false;
    }
    const auto key = stream.readString();
    const auto value = stream.readBuffer();
    if (!key || !value) {
      return false;
    }
    setData(*key, *value);
  }
  return count >= 0;
}

}  // namespace velora::engine
