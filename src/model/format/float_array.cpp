/*
 * Grows a float buffer in powers of two and turns running out of memory into an empty array
 * instead of an exception.
 */
#include "model/format/float_array.h"

#include <bit>

#include "platform/log.h"
#include "platform/text.h"

namespace velora::model {

void VLFloatArray::setSize(int size) {
  if (size < 0) {
    platform::logWarning(u"_size < 0"_s);
  }
  const auto count = static_cast<size_t>(std::max(size, 0));
  try {
    if (count > capacity()) {
      // Size 9 reserves 16, so the next seven appends need no new memory.
      values_.reserve(std::bit_ceil(count));
    }
    values_.resize(count);
  } catch (const std::bad_alloc&) {
    // Assigning a new vector gives the memory back, which clear() would not.
    values_ = std::vector<float>();
  }
}

int VLFloatArray::append(float value) {
  setSize(size() + 1);
  // After a failed allocation the array is empty, and back() on it would be undefined.
  if (!values_.empty()) {
    values_.back() = value;
  }
  return lastIndex();
}

QString VLFloatArray::description() const {
  QString text = platform::stringWithFormat(u"VLFloatArray %x (s = %d, c = %d)\n"_s, reinterpret_cast<quintptr>(this),
                                            size(), capacity());
  for (int index = 0; index < size(); ++index) {
    text += QString::asprintf("  % 4d: %.1f\n", index, double{values_[index]});
  }
  return text + u'\n';
}

}  // namespace velora::model
