#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/byte_buffer.h"
#include "engine/base/storage_result.h"

namespace velora::engine {

class ByteStream;

/// A handful of byte values under text keys, in the order of their first setting. Numbers are stored as text, and a
/// missing one reads as 0.
class EngineMap {
public:
  struct Pair {
    std::string key;
    ByteBuffer value;
  };
  using ChangeListener = std::function<void(std::string_view key)>;

  void setData(std::string_view key, ByteView value);
  void setString(std::string_view key, std::string_view value);
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  void setUInt(std::string_view key, std::uint32_t value);
  /// Keeps six decimals.
  void setFloat(std::string_view key, double value);

  std::optional<ByteBuffer> getData(std::string_view key) const;
  std::optional<std::string> getString(std::string_view key) const;
  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  std::uint32_t getUInt(std::string_view key) const;
  double getFloat(std::string_view key) const;

  bool keyExists(std::string_view key) const;
  void removeKey(std::string_view key);
  void clear();
  std::span<const Pair> pairs() const { return pairs_; }

  /// The listener hears of every value that is set, and of no removal.
  void addChangeListener(ChangeListener listener);
  /// Whether anything changed since the map was last read or written.
  bool isModified() const { return modified_; }

  void serialize(ByteStream& stream) const;
  /// A malformed stream leaves the pairs that came before the fault.
  StorageResult deserialize(ByteStream& stream);

protected:
  void markUnmodified() { modified_ = false; }

private:
  bool readPairs(ByteStream& stream);

  std::vector<Pair> pairs_;
  std::vector<ChangeListener> listeners_;
  bool modified_ = false;
};

}  // namespace velora::engine
