#pragma once

#include <cstdint>

namespace velora::test {

/// While it lives, no file of this process can grow beyond a size: writes are cut short as on a full disk. That holds
/// for a redirected standard output too, so check results after it has gone.
class FullDisk {
public:
  explicit FullDisk(std::uint64_t largestFileBytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

private:
  std::uint64_t previousLimit_;
  void (*previousHandler_)(int);
};

/// The result of doing something on a full disk.
template <typename Action>
auto onFullDisk(std::uint64_t largestFileBytes, Action action) {
  const FullDisk disk(largestFileBytes);
  return action();
}

}  // namespace velora::test
