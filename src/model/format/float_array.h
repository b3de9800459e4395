#pragma once

#include <vector>

#include <QString>

namespace velora::model {

/// Samples that are collected one by one and read as a plain array. Its capacity is a power of two and never shrinks;
/// but when memory runs out, it lets go of everything and is empty.
class VLFloatArray {
public:
  /// A negative size is logged and counts as 0.
  void setSize(int size);
  /// Answers the value's index, or -1 when there was no memory for it.
  int append(float value);

  float* data() { return values_.data(); }
  const float* data() const { return values_.data(); }
  int size() const { return static_cast<int>(values_.size()); }
  int lastIndex() const { return size() - 1; }
  size_t capacity() const { return values_.capacity(); }

  /// For the log: every value on a line.
  QString description() const;

private:
  std::vector<float> values_;
};

}  // namespace velora::model
