#pragma once

#include <algorithm>
#include <vector>

#include "engine/location/location_data.h"

namespace velora::engine {

/// A small queue whose entries stay readable as history after they were popped.
/// It holds `size - 1` unread entries; adding more loses them all, so the owner drains it after every call.
template <typename Record>
class LocationRing {
public:
  bool isDataAvailable() const { return writeIndex_ != readIndex_; }
  bool wasDataAdded() const { return wasDataAdded_; }

  Record pop() {
    const Record record = slots_[readIndex_];
    readIndex_ = wrap(readIndex_ + 1);
    return record;
  }

  /// The newest entry for an offset of 0, the one before it for -1, and so on.
  const Record& getPreviousAdded(int offset = 0) const { return slots_[wrap(writeIndex_ - 1 + offset)]; }

protected:
  explicit LocationRing(int size) : slots_(size) {}

  void append(const Record& record) {
    slots_[writeIndex_] = record;
    writeIndex_ = wrap(writeIndex_ + 1);
    wasDataAdded_ = true;
  }

  void restartWith(const Record& filler) {
    std::ranges::fill(slots_, filler);
    writeIndex_ = 0;
    readIndex_ = 0;
  }

  bool wasDataAdded_ = false;

private:
  int wrap(int index) const {
    const int size = static_cast<int>(slots_.size());
    return (index % size + size) % size;
  }

  std::vector<Record> slots_;
  int writeIndex_ = 0;
  int readIndex_ = 0;
};

/// The queue of finished track points.
class LocationBuffer : public LocationRing<LocationData> {
public:
  explicit LocationBuffer(int size) : LocationRing(size) { reset(); }

  /// The history then reads as stationary points of unknown accuracy.
  void reset();
  void add(const LocationData& point) { append(point); }
  /// Makes the point history without delivering it.
  void addAndPop(const LocationData& point);
};

/// The queue of fixes on their way into the filter, strictly ascending in time.
class LocationRawBuffer : public LocationRing<LocationRaw> {
public:
  explicit LocationRawBuffer(int size) : LocationRing(size) {}

  void reset();
  /// The first fix also stands in for those before it. With `checkDuplicate`, a fix that has not moved is ignored.
  void add(const LocationRaw& fix, bool checkDuplicate = false);
  /// Makes the fix history without delivering it.
  void addAndPop(const LocationRaw& fix);
};

}  // namespace velora::engine
