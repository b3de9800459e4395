#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velora::beta_testing {

struct JsonObject;
/// Equal strings and numbers of one parse may be one object. Null is no object at all, not JSON's null.
using JsonRef = std::shared_ptr<JsonObject>;

// Misuse of a container throws: `std::logic_error` for changing an immutable one, `std::invalid_argument` for a missing
// key or object, `std::out_of_range` for a bad index.

class BetaJsonArray {
public:
  BetaJsonArray(std::vector<JsonRef> objects, bool isMutable) : objects_(std::move(objects)), isMutable_(isMutable) {}

  bool isMutable() const { return isMutable_; }
  std::size_t count() const { return objects_.size(); }
  const JsonRef& objectAtIndex(std::size_t index) const;
  std::span<const JsonRef> getObjects(std::size_t location, std::size_t length) const;
  std::span<const JsonRef> objects() const { return objects_; }

  void addObject(JsonRef object) { insertObject(std::move(object), count()); }
  void insertObject(JsonRef object, std::size_t index);
  void removeObjectAtIndex(std::size_t index);
  void replaceObjectAtIndex(std::size_t index, JsonRef object);

private:
  std::vector<JsonRef> objects_;
  bool isMutable_;
};

/// A hash table with linear probing, whose order is that of its slots.
class BetaJsonDictionary {
public:
  struct Entry {
    std::uint32_t keyHash = 0;
    JsonRef key;
    JsonRef object;
  };

  /// Of equal keys the last holds.
  BetaJsonDictionary(std::span<const Entry> entries, bool isMutable);

  static std::uint32_t hashOfKey(const JsonObject& key);
  static std::size_t capacityForEntryCount(std::size_t count);

  bool isMutable() const { return isMutable_; }
  std::size_t count() const { return count_; }
  std::size_t capacity() const { return slots_.size(); }
  /// Null when there is none.
  JsonRef objectForKey(const JsonRef& key) const;
  JsonRef objectForKey(std::string_view key) const;
  /// The slots in use.
  std::vector<Entry> entries() const;

  void setObject(JsonRef object, JsonRef key);
  void removeObjectForKey(const JsonRef& key);

private:
  /// The slot that holds the key, or else the free one that would; `capacity` when there is neither.
  std::size_t probe(std::uint32_t keyHash, const JsonObject& key) const;
  void add(Entry entry);

  std::vector<Entry> slots_;
  std::size_t count_ = 0;
  bool isMutable_;
};

}  // namespace velora::beta_testing
