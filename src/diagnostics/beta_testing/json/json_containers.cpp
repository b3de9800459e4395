#include "diagnostics/beta_testing/json/json_containers.h"

#include <stdexcept>

#include "diagnostics/beta_testing/json/json_object.h"

namespace velora::beta_testing {
namespace {

using namespace std::string_literals;

// Primes, each about 1.6 times the last.
constexpr std::array<std::size_t, 40> kCapacities = {
    0,       3,        7,        13,       23,       41,       71,        127,       191,       251,
    383,     631,      1087,     1723,     2803,     4523,     7351,      11959,     19447,     31231,
    50683,   81919,    132607,   214519,   346607,   561109,   907759,    1468927,   2376191,   3845119,
    6221311, 10066421, 16287743, 26354171, 42641881, 68996069, 111638519, 180634607, 292272623, 472907251};
constexpr double kSlotsPerEntry = 1.33;

/// Checks the arguments of one operation.
struct Call {
  void requireMutable(bool isMutable) const {
    if (!isMutable) {
      throw std::logic_error(message("mutating method sent to immutable object"));
    }
  }

  void requireObject(const JsonRef& object, const std::string& complaint) const {
    if (!object) {
      throw std::invalid_argument(message(complaint));
    }
  }

  void requireIndex(bool isValid, std::size_t index, std::size_t bound) const {
    if (!isValid) {
      throw std::out_of_range(
          message("index (" + std::to_string(index) + ") beyond bounds (" + std::to_string(bound) + ")"));
    }
  }

  std::string message(const std::string& complaint) const { return "*** -["s + name + "]: " + complaint; }

  const char* name;
};

bool areEqualKeys(const JsonObject& a, const JsonObject& b) {
  return &a == &b || (a.as<std::string>() && b.as<std::string>() && *a.as<std::string>() == *b.as<std::string>());
}

}  // namespace

const JsonRef& BetaJsonArray::objectAtIndex(std::size_t index) const {
  Call{"BetaJsonArray objectAtIndex:"}.requireIndex(index < count(), index, count());
  return objects_[index];
}

std::span<const JsonRef> BetaJsonArray::getObjects(std::size_t location, std::size_t length) const {
  Call{"BetaJsonArray getObjects:range:"}.requireIndex(location <= count() && length <= count() - location,
                                                       location + length, count());
  return objects().subspan(location, length);
}

void BetaJsonArray::insertObject(JsonRef object, std::size_t index) {
  const Call call{"BetaJsonArray insertObject:atIndex:"};
  call.requireMutable(isMutable_);
  call.requireObject(object, "attempt to insert nil");
  call.requireIndex(index <= count(), index, count() + 1);
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

void BetaJsonArray::removeObjectAtIndex(std::size_t index) {
  const Call call{"BetaJsonArray removeObjectAtIndex:"};
  call.requireMutable(isMutable_);
  call.requireIndex(index < count(), index, count());
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
}

void BetaJsonArray::replaceObjectAtIndex(std::size_t index, JsonRef object) {
  const Call call{"BetaJsonArray replaceObjectAtIndex:withObject:"};
  call.requireMutable(isMutable_);
  call.requireObject(object, "attempt to insert nil");
  call.requireIndex(index < count(), index, count());
  objects_[index] = std::move(object);
}

BetaJsonDictionary::BetaJsonDictionary(std::span<const Entry> entries, bool isMutable)
    : slots_(capacityForEntryCount(entries.size())), isMutable_(isMutable) {
  for (const Entry& entry : entries) {
    add(entry);
  }
}

std::uint32_t BetaJsonDictionary::hashOfKey(const JsonObject& key) {
  const auto* text = key.as<std::string>();
  return text ? static_cast<std::uint32_t>(std::hash<std::string>()(*text)) : 0;
}

std::size_t BetaJsonDictionary::capacityForEntryCount(std::size_t count) {
  const auto wanted = static_cast<std::size_t>(static_cast<double>(count) * kSlotsPerEntry);
  return *std::lower_bound(kCapacities.begin(), kCapacities.end() - 1, wanted);
}

JsonRef BetaJsonDictionary::objectForKey(const JsonRef& key) const {
  const std::size_t slot = key ? probe(hashOfKey(*key), *key) : capacity();
  return slot < capacity() ? slots_[slot].object : nullptr;
}

JsonRef BetaJsonDictionary::objectForKey(std::string_view key) const {
  return objectForKey(makeJson(std::string(key)));
}

std::vector<BetaJsonDictionary::Entry> BetaJsonDictionary::entries() const {
  std::vector<Entry> inUse;
  std::ranges::copy_if(slots_, std::back_inserter(inUse), [](const Entry& slot) { return slot.key != nullptr; });
  return inUse;
}

void BetaJsonDictionary::setObject(JsonRef object, JsonRef key) {
  const Call call{"BetaJsonDictionary setObject:forKey:"};
  call.requireMutable(isMutable_);
  call.requireObject(key, "attempt to insert nil key");
  const auto* name = key->as<std::string>();
  call.requireObject(object, "attempt to insert nil value (key: " + (name ? *name : key->className()) + ")");
  Entry entry{hashOfKey(*key), std::move(key), std::move(object)};
  if (capacityForEntryCount(count_ + 1) <= capacity()) {
    add(std::move(entry));
    return;
  }
  std::vector<Entry> all = entries();
  all.push_back(std::move(entry));
  *this = BetaJsonDictionary(all, true);
}

void BetaJsonDictionary::removeObjectForKey(const JsonRef& key) {
  const Call call{"BetaJsonDictionary removeObjectForKey:"};
  call.requireMutable(isMutable_);
  call.requireObject(key, "attempt to remove nil key");
  const std::size_t freed = probe(hashOfKey(*key), *key);
  if (freed == capacity() || !slots_[freed].key) {
    return;
  }
  slots_[freed] = {};
  --count_;
  // Those behind it may have been pushed past the freed slot, where a search would now stop.
  for (std::size_t step = 1; step < capacity() && slots_[(freed + step) % capacity()].key; ++step) {
    --count_;
    add(std::exchange(slots_[(freed + step) % capacity()], {}));
  }
}

std::size_t BetaJsonDictionary::probe(std::uint32_t keyHash, const JsonObject& key) const {
  for (std::size_t step = 0; step < capacity(); ++step) {
    const std::size_t index = (keyHash + step) % capacity();
    const Entry& slot = slots_[index];
    if (!slot.key || (slot.keyHash == keyHash && areEqualKeys(*slot.key, key))) {
      return index;
    }
  }
  return capacity();
}

void BetaJsonDictionary::add(Entry entry) {
  if (const std::size_t slot = probe(entry.keyHash, *entry.key); slot < capacity()) {
    count_ += slots_[slot].key ? 0 : 1;
    slots_[slot] = std::move(entry);
  }
}

}  // namespace velora::beta_testing
